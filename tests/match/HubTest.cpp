/*
 * Drives the two fighter panels of the battle HUD through their public calls and reads back the
 * fills, texts and images they show. A new HP value moves the HP bar at once, while a second bar
 * holds its old fill for 0.8 s and then trails down to it, so most HP tests are a matter of
 * stepping the right number of frames between calls. The remaining tests cover the energy gauge,
 * the fill-up animation, avatars, and panels with missing parts or a zero maximum.
 */
#include "match/Hub.h"

#include "fighter/data/CharacterInfoLibrary.h"
#include "flow/ConfigDataManager.h"
#include "match/FighterSandbox.h"
#include "match/MatchFixture.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextWidget.h"

namespace match_test {
namespace {

// The HUD comes from its real template, so a renamed child or missing component fails here. The
// world owns the objects; the three pointers are plain references into it.
class HubTest : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        hud = bx::Templates::Instantiate(world(), "Prefabs/UI/BattleHud");
        ASSERT_NE(hud, nullptr);
        p1 = hud->FindChild("P1_HUB")->GetComponent<Hub>();
        p2 = hud->FindChild("P2_HUB")->GetComponent<Hub>();
        ASSERT_NE(p1, nullptr);
        ASSERT_NE(p2, nullptr);
    }
    bx::GameObject* hud = nullptr;
    Hub* p1 = nullptr;
    Hub* p2 = nullptr;
};

TEST_F(HubTest, BothPanelsOfTheTemplateFindEveryPart) {
    EXPECT_EQ(Errors(), 0u) << ErrorLines();
    for (Hub* hub : {p1, p2}) {
        EXPECT_NE(hub->IMG_AVATAR, nullptr);
        EXPECT_NE(hub->IMG_HP, nullptr);
        EXPECT_NE(hub->IMG_DELAYHP, nullptr);
        EXPECT_NE(hub->IMG_KI, nullptr);
        EXPECT_NE(hub->TXT_KI, nullptr);
        EXPECT_NE(hub->TXT_NAME, nullptr);
    }
    // The right panel's bars shrink towards the screen edge.
    EXPECT_FALSE(p1->IMG_HP->fillFromEnd);
    EXPECT_TRUE(p2->IMG_HP->fillFromEnd);
}

TEST_F(HubTest, AfterAHitTheTrailingBarHoldsThenDrainsAThousandthAFrameToTheHpBar) {
    p1->SetHp(1000, 1000);
    // Lets the panel settle at full, so that the hold measured below starts with the hit and from
    // a trailing fill of 1.
    StepSeconds(2);
    p1->SetHp(600, 1000);
    EXPECT_FLOAT_EQ(p1->hpFill(), 0.6f);
    EXPECT_FLOAT_EQ(p1->delayFill(), 1.0f);
    StepSeconds(0.78f);
    EXPECT_FLOAT_EQ(p1->delayFill(), 1.0f);  // still holding
    // 0.78 s is just short of the 0.8 s hold; three more frames bring it to about 0.83 s, when the
    // drain has begun.
    Step(3);
    const float started = p1->delayFill();
    EXPECT_LT(started, 1.0f);
    Step(10);
    // The drain is counted in frames, not seconds: 10 frames at 0.001 each take off 0.010.
    EXPECT_NEAR(started - p1->delayFill(), 0.010f, 1e-4f);
    // The way from 1.0 to 0.6 takes 400 frames, and more than ten are already done, so the bar
    // arrives within this step and has to stop there.
    Step(400);
    EXPECT_FLOAT_EQ(p1->delayFill(), 0.6f);  // never below the HP bar
    EXPECT_FLOAT_EQ(p1->hpFill(), 0.6f);
}

TEST_F(HubTest, HitsInQuickSuccessionProlongTheHoldAtTheFirstOldValue) {
    p1->SetHp(1000, 1000);
    StepSeconds(2);
    p1->SetHp(800, 1000);
    StepSeconds(0.5f);
    p1->SetHp(500, 1000);
    EXPECT_FLOAT_EQ(p1->delayFill(), 1.0f);  // the trailing bar was above: it keeps the full value
    // 1.2 s after the first hit but only 0.7 s after the second. A hold counted from the first hit
    // would have ended at 0.8 s, so a full bar here proves that the second hit restarted it.
    StepSeconds(0.7f);
    EXPECT_FLOAT_EQ(p1->delayFill(), 1.0f);
    StepSeconds(0.2f);
    EXPECT_LT(p1->delayFill(), 1.0f);
}

TEST_F(HubTest, AHealAboveTheTrailingBarPullsItUpToTheOldFill) {
    p1->SetHp(500, 1000);
    // Ten seconds are 600 frames, enough for about 48 of hold and 500 of drain.
    StepSeconds(10);  // 0.8 s of hold, then 500 frames of drain
    EXPECT_FLOAT_EQ(p1->delayFill(), 0.5f);
    p1->SetHp(900, 1000);
    EXPECT_FLOAT_EQ(p1->hpFill(), 0.9f);
    EXPECT_FLOAT_EQ(p1->delayFill(), 0.5f);
    // The bar rises from 0.5 to 0.9 within 60 frames. At a thousandth a frame that would take 400,
    // so it must have jumped.
    StepSeconds(1);
    EXPECT_FLOAT_EQ(p1->delayFill(), 0.9f);  // drained "down" to the HP bar at once
}

TEST_F(HubTest, KiShowsTruncatedAsAPercentageOfTheFightersMaximumAndFillsTheGauge) {
    struct Case {
        float ki, maxKi;
        const char* text;
        float fill;
    };
    // The text drops the fraction instead of rounding: 100 of 115 is 86.96 percent and reads 86%,
    // while the gauge keeps the exact 0.8696. Values outside the range are clamped in the gauge,
    // but a negative one still shows in the text, with -3.5 cut to -3%.
    for (Case c : {Case{57.9f, 100, "57%", 0.579f}, Case{0, 100, "0%", 0}, Case{100, 100, "100%", 1},
                   // Maxima above 100: full reads 100%, half reads 50%, not the KI points; a little past the
                   // maximum (a landed combo step) still reads full.
                   Case{115, 115, "100%", 1}, Case{100, 115, "86%", 0.8696f}, Case{60, 120, "50%", 0.5f},
                   Case{119.5f, 115, "100%", 1}, Case{-3.5f, 100, "-3%", 0},
                   // No maximum yet: the panel's own full gauge (100 points).
                   Case{40, 0, "40%", 0.4f}}) {
        p2->SetKi(c.ki, c.maxKi);
        EXPECT_EQ(p2->TXT_KI->text(), c.text) << c.ki << " of " << c.maxKi;
        EXPECT_NEAR(p2->IMG_KI->fillAmount, c.fill, 1e-4f) << c.ki << " of " << c.maxKi;
    }
}

TEST_F(HubTest, EmptyThenFullFillsBothBarsToTheLastHpOverOneAndAHalfSeconds) {
    p1->SetHp(750, 1000);
    // Empties both bars on screen without forgetting the last HP, which FullHP then uses as its
    // target.
    p1->EmtryHP();
    EXPECT_FLOAT_EQ(p1->hpFill(), 0);
    EXPECT_FLOAT_EQ(p1->delayFill(), 0);
    p1->FullHP();
    // Halfway through the 1.5 s, out-quad has covered 0.75 of the way and in-quad 0.25. With a
    // target of 0.75 the trailing bar is near 0.56 and the HP bar near 0.19.
    StepSeconds(0.75f);
    EXPECT_GT(p1->delayFill(), p1->hpFill());  // out-quad leads, in-quad follows
    EXPECT_LT(p1->hpFill(), 0.75f);
    StepSeconds(0.8f);
    EXPECT_FLOAT_EQ(p1->hpFill(), 0.75f);
    EXPECT_FLOAT_EQ(p1->delayFill(), 0.75f);
}

TEST_F(HubTest, AHitDuringTheFillUpTakesOver) {
    p1->SetHp(1000, 1000);
    p1->EmtryHP();
    p1->FullHP();
    StepSeconds(0.5f);
    p1->SetHp(400, 1000);
    // Runs to 2.5 s after the fill-up began, well past its end at 1.5 s. A fill-up still running
    // after the hit would have carried the bar back to 1.
    StepSeconds(2);
    EXPECT_FLOAT_EQ(p1->hpFill(), 0.4f);
}

TEST_F(HubTest, AZeroMaximumShowsAnEmptyBarInsteadOfDividingByZero) {
    p1->SetHp(100, 0);
    EXPECT_FLOAT_EQ(p1->hpFill(), 0);
    // The fill-up aims at the stored fill, so this also shows that the zero maximum left a plain 0
    // there and not an invalid number.
    p1->FullHP();
    StepSeconds(2);
    EXPECT_FLOAT_EQ(p1->hpFill(), 0);
}

TEST_F(HubTest, AMissingAvatarIsWarnedAndThePlainDiscStays) {
    p1->SetAvatar("no_such_avatar");
    EXPECT_TRUE(logs().Contains("UI/MenuAvatar/no_such_avatar", "avatar image missing"));
    EXPECT_EQ(p1->IMG_AVATAR->texture(), 0u);
    p1->SetAvatar("");  // a level without an avatar name keeps the last one
    p1->SetName("Daro");
    EXPECT_EQ(p1->TXT_NAME->text(), "Daro");
}

TEST_F(HubTest, EveryFighterOfTheTableShowsItsAvatarAtEachPowerLevelWithoutAWarning) {
    ASSERT_TRUE(FighterSandbox::LoadTables());
    for (const ConfigFighterRecord& f : ConfigDataManager::configFighter->records) {
        for (const std::string& level : f.GetLevelData()) {
            // Goes through the avatar name of each level, not the fighter's own image, because a
            // level may name a different picture. The initial must stay hidden wherever a picture
            // was found.
            const std::string& image = CharacterInfoLibrary::Load(level)->AvataName;
            p2->SetAvatar(image);
            EXPECT_NE(p2->IMG_AVATAR->texture(), 0u) << level << ": " << image;
            EXPECT_EQ(p2->IMG_AVATAR->spritePath(), "UI/MenuAvatar/" + image) << level;
            EXPECT_FALSE(p2->TXT_INITIAL->gameObject().activeSelf()) << level;
        }
    }
    EXPECT_FALSE(logs().Contains("avatar image missing")) << ErrorLines();
}

TEST_F(HubTest, APanelWithoutItsBarsLogsEachMissingPartAndStillTakesCalls) {
    // An object with a Hub component and no children, so each lookup of a part fails. The calls
    // below then run with those parts null, and the test passes by getting through them and three
    // frames of updates.
    bx::Json doc = {{"name", "Bare"}, {"components", bx::Json::array({{{"type", "Hub"}}})}};
    bx::GameObject* bare = bx::Templates::InstantiateJson(world(), doc, "Prefabs/UI/Bare");
    Hub* hub = bare->GetComponent<Hub>();
    EXPECT_TRUE(logs().Contains("Hub.IMG_HP", "no child at 'HP_BAR/HP'"));
    EXPECT_TRUE(logs().Contains("Hub.TXT_KI", "no child at 'KI_TEXT'"));
    hub->SetHp(10, 100);
    hub->SetKi(50, 100);
    hub->FullHP();
    Step(3);
}

}  // namespace
}  // namespace match_test
