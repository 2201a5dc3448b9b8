/*
 * Runs the battle HUD alone, without a match, and checks its hit counters, its banners and the
 * push button. The tests call the HUD's event methods directly, step the world by exact frame
 * counts and read back scales, fades, texts and active flags. Counters are crossed: a hit taken by
 * P2 raises the P1 counter, which belongs to the side that landed it. Sounds go to a null audio
 * backend that records what was asked of it, so the clip behind a banner can be checked without a
 * sound device.
 */
#include "match/InGameGUI.h"

#include <memory>
#include <string>

#include "match/GlobalGUI.h"
#include "match/MatchFixture.h"
#include "platform/audio/Audio.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/templates/Templates.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/TextWidget.h"
#include "services/TranslatedText.h"

namespace match_test {
namespace {

constexpr int kFramesPerSecond = 60;

// The battle HUD on its own, from its template.
class InGameGUITest : public MatchFixture {
protected:
    // The recording backend is in place before the HUD exists. Audio takes ownership of it, so
    // audio_ is just a borrowed pointer for reading the events.
    void SetUp() override {
        MatchFixture::SetUp();
        audio_ = &bx::Audio::Shared().Use(std::make_unique<bx::NullAudioBackend>());
        ASSERT_NE(bx::Templates::Instantiate(world(), "Prefabs/UI/BattleHud"), nullptr);
        gui = &InGameGUI::I();
    }
    bx::NullAudioBackend& audio() { return *audio_; }
    // n hits on the opponent, `gap` frames apart (the player's counter).
    void HitOpponent(int n, int gap = 6) {
        // No frames pass after the last hit, so a test can still see the number at the very start
        // of its pop-up. The default gap of 6 frames is 0.1 s, far below the time that ends a
        // combo.
        for (int i = 0; i < n; ++i) {
            gui->OnP2GetHit();
            if (i + 1 < n) Step(gap);
        }
    }
    bool PlayerComboShown() { return gui->comboParent(0)->activeSelf(); }
    float NumberScale(int side) { return gui->comboNumber(side)->localScale().x; }
    float NumberAlpha(int side) { return gui->comboNumber(side)->GetComponent<bx::CanvasGroup>()->alpha; }
    std::string Label(int side) {
        // A missing label gives a readable text instead of a null access, so the comparison in the
        // test fails with a clear message.
        const TranslatedText* label = gui->comboLabel(side);
        return label ? std::string(label->gameObject().GetComponent<bx::TextWidget>()->text()) : "(no label)";
    }
    InGameGUI* gui = nullptr;
    bx::NullAudioBackend* audio_ = nullptr;
};

TEST_F(InGameGUITest, ComboScaleGrowsWithTheCountInItsSteps) {
    struct Case {
        int hits;
        float scale;
    };
    // The first four hits grow by a sixth each: the third gives 1 + 2/6 = 1.333 and the fourth
    // 1.5. After that the scale moves in plateaus, and the cases sit on their edges: 1.5 up to 6,
    // 1.6 from 7 to 10, 1.8 from 11.
    for (const Case c : {Case{1, 1.0f}, Case{2, 1.16667f}, Case{3, 1.33333f}, Case{4, 1.5f}, Case{5, 1.5f},
                         Case{6, 1.5f}, Case{7, 1.6f}, Case{10, 1.6f}, Case{11, 1.8f}, Case{40, 1.8f}})
        EXPECT_NEAR(InGameGUI::ComboScale(c.hits), c.scale, 1e-4f) << c.hits << " hits";
}

TEST_F(InGameGUITest, ElevenHitsInARowShowElevenAtTheLargestScaleAndLeaveTheOtherSideAlone) {
    HitOpponent(11);
    EXPECT_EQ(gui->mHitCounterP1, 11);
    EXPECT_EQ(gui->ComboTextP1->text(), "11");
    // Read in the same frame as the eleventh hit: 0.8 × 1.8 = 1.44. One frame more than the pop's
    // length then brings it to the full 1.8.
    EXPECT_NEAR(NumberScale(0), 0.8f * 1.8f, 1e-4f);  // pops up from 0.8 of its size
    Step(int(InGameGUI::kComboPopSeconds * kFramesPerSecond) + 1);
    EXPECT_NEAR(NumberScale(0), 1.8f, 1e-4f);
    EXPECT_FLOAT_EQ(NumberAlpha(0), 1);
    EXPECT_EQ(gui->mHitCounterP2, 0);
    EXPECT_FALSE(gui->comboParent(1)->activeSelf());
}

TEST_F(InGameGUITest, HitsLessThanTheComboTimeApartKeepTheComboAndALongerGapStartsANewOne) {
    HitOpponent(1);
    EXPECT_EQ(Label(0), "HIT") << "one hit, one HIT";
    // 1.4 s is inside the 1.6 s that a combo lasts after its last hit, so the next hit adds to it
    // and the label turns plural.
    Step(int(1.4f * kFramesPerSecond));
    HitOpponent(1);
    EXPECT_EQ(gui->mHitCounterP1, 2);
    EXPECT_EQ(Label(0), "HITS");
    // The combo stays fully shown until 1.6 s after its last hit, then fades out over 0.1 s.
    Step(int(1.55f * kFramesPerSecond));
    EXPECT_TRUE(PlayerComboShown());
    EXPECT_FLOAT_EQ(NumberAlpha(0), 1);
    Step(int(0.45f * kFramesPerSecond));  // 2 s after the second hit
    EXPECT_FALSE(PlayerComboShown());
    // The counter goes back to 0 when the combo fades, which is why the next hit shows 1 and not
    // 3.
    EXPECT_EQ(gui->mHitCounterP1, 0);
    HitOpponent(1);
    EXPECT_EQ(gui->mHitCounterP1, 1);
    EXPECT_EQ(gui->ComboTextP1->text(), "1");
    EXPECT_EQ(Label(0), "HIT");
}

TEST_F(InGameGUITest, TheOpponentsHitsCountOnItsOwnCounter) {
    gui->OnP1GetHit();
    Step(3);
    gui->OnP1GetHit();
    EXPECT_EQ(gui->mHitCounterP2, 2);
    EXPECT_EQ(gui->ComboTextP2->text(), "2");
    EXPECT_FALSE(PlayerComboShown());
}

TEST_F(InGameGUITest, TheBannersShowAndHideOnTheirTimings) {
    // Each row names the method that starts a banner and the HUD fields to watch through member
    // pointers, so one loop can check all four timelines. Frames are counted from the start call,
    // 60 to the second.
    struct Case {
        const char* name;
        void (InGameGUI::*start)();
        bx::GameObject* InGameGUI::*banner;
        int shownFrom, hiddenFrom;          // frames after the start
        int growsFrom;                      // the frame its scale-up starts
        bx::GameObject* InGameGUI::*after;  // shown once the banner goes; null: none
        const char* sound;                  // the clip it plays
    };
    const Case cases[] = {
        {"ready", &InGameGUI::ExcuteReadyFX, &InGameGUI::readyImg, 0, 90, 0, nullptr, "Sounds/Menu/ready"},
        {"fight", &InGameGUI::ExcuteFightFX, &InGameGUI::fightImg, 0, 60, 0, nullptr, "Sounds/Menu/fight"},
        {"win", &InGameGUI::ExcuteWinFX, &InGameGUI::koImg, 60, 180, 60, &InGameGUI::winImg,
         "Sounds/Menu/ko"},
        {"lose", &InGameGUI::ExcuteLoseFX, &InGameGUI::koImg, 0, 180, 60, &InGameGUI::loseImg,
         "Sounds/Menu/ko"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the win or lose image and the K.O. banner of the previous row, which would
        // otherwise still count as shown.
        gui->HideAll();
        (gui->*c.start)();
        bx::GameObject* banner = gui->*c.banner;
        for (int frame = 0; frame <= c.hiddenFrom + 2; ++frame) {
            // The banner is visible from shownFrom up to but not including hiddenFrom: "ready"
            // shows on frames 0 to 89 and is gone on frame 90. The loop runs two frames further to
            // see that it stays gone.
            const bool expected = frame >= c.shownFrom && frame < c.hiddenFrom;
            EXPECT_EQ(banner->activeSelf(), expected) << "frame " << frame;
            // 0.2 s are 12 frames; the thirteenth leaves room for the frame on which the growth
            // starts. For "lose" this is frame 73, although its banner is visible from frame 0.
            if (frame == c.growsFrom + 13) {
                EXPECT_NEAR(banner->localScale().x, 1, 1e-4f) << "grown in 0.2 s";
            }
            Step();
        }
        if (c.after) {
            EXPECT_TRUE((gui->*c.after)->activeSelf());
        }
        const bx::AudioEvent* played = audio().Last(bx::AudioEventKind::Play);
        ASSERT_NE(played, nullptr);
        EXPECT_EQ(played->clip, c.sound);
    }
    gui->HideAll();
    EXPECT_FALSE(gui->winImg->activeSelf());
    EXPECT_FALSE(gui->loseImg->activeSelf());
}

TEST_F(InGameGUITest, ThePushButtonTapsTheBeamPushIntoTheGamesControls) {
    gui->ShowPushButton(true);
    EXPECT_TRUE(gui->pushBtn->activeSelf());
    // Input must be attached to the world before the press, since the tap is taken up by the
    // world's next step. It then lasts exactly one frame: pressed after the first step, released
    // after the second.
    bx::AttachInput(world());
    gui->PressPushButton();
    Step();
    EXPECT_TRUE(bx::Input::Shared().Pressed(bx::InputButton::SCREEN_TAB));
    Step();
    EXPECT_FALSE(bx::Input::Shared().Pressed(bx::InputButton::SCREEN_TAB));
    gui->ShowPushButton(false);
    EXPECT_FALSE(gui->pushBtn->activeSelf());
}

}  // namespace
}  // namespace match_test
