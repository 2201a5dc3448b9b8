// Two players on one machine: from the mode screen through both players' picks to a match of two
// player fighters on the split keyboard, its results with the session's score, and a rematch.
// Each fighter follows only its own player's keys, nothing is paid into the profile, and the whole
// run plays the same twice.
#include <SDL_events.h>

#include <string>

#include "data/DataManager.h"
#include "fighter/player/PlayerControl.h"
#include "flow/ConfigDataManager.h"
#include "match/InGameFixture.h"
#include "match/ReplayMatch.h"
#include "match/ReplayPlayback.h"
#include "match/ReplayRecorder.h"
#include "match/SelectModeMenu.h"
#include "match/TwoPlayerControls.h"
#include "match/TwoPlayerResultMenu.h"
#include "match/TwoPlayerSelectMenu.h"
#include "platform/input/InputEvents.h"
#include "platform/ui/TextWidget.h"
#include "services/LanguageManager.h"
#include "support/GoldenHash.h"
#include "support/GoldenImage.h"
#include "ui/DialogManager.h"
#include "ui/FightPause.h"
#include "ui/MessageDialog.h"
#include "ui/MessageWithOptionDialog.h"

namespace match_test {
namespace {

void Key(SDL_Scancode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = key;
    bx::Input::Shared().HandleEvent(e);
}

template <class Menu>
Menu* Top() {
    return dynamic_cast<Menu*>(Orvelkit::CanvasManager::GetTopMenu(eUILayer::Menu));
}

struct Session {
    std::string record;   // both fighters' states and HP, frame by frame
    std::string results;  // the score shown after each match
    int zeni = -1;
    size_t missions = 0;
    size_t unlocked = 0;
};

template <class Base>
class TwoPlayerFixtureOf : public InGameFixtureOf<Base> {
protected:
    using Fixture = InGameFixtureOf<Base>;
    using Fixture::match;
    using Fixture::StepUntilBattle;
    using Fixture::StepUntilFighting;
    void Step(int frames = 1) { Fixture::Step(frames); }
    void SetUp() override {
        Fixture::SetUp();
        Prepare();
    }
    void Prepare() {
        for (int t = 0; t < 5; ++t) ASSERT_TRUE(ConfigDataManager::LoadTable(t)) << t;
        DataManager::I().InitData();  // a new profile: the free fighters only
        // No pad plugged in (an earlier test may have left one known): the keyboard in halves.
        bx::Input::Shared().gamepads().ForgetPads();
        for (int side = 0; side < 2; ++side)
            TwoPlayerControls::Shared().controls(side).gamepads().ForgetPads();
        bx::AttachInput(this->world());
        RegisterMatchScenes(this->world());
        GameDataManager::I().SetShowControlTutorial(true);
        GameDataManager::I().SetShowControlPopup(true);
        GlobalGUI::I();
    }

    // The mode screen, two players, each player's pick with their own keys, then the stage.
    bool PickThroughTheMenus() {
        Orvelkit::CanvasManager::Push("SelectModeMenu");
        Step();
        auto* modes = Top<SelectModeMenu>();
        if (!modes) {
            ADD_FAILURE() << "the mode screen is not on top";
            return false;
        }
        modes->OnSelectTwoPlayers();
        modes->OnContinue();
        Step();
        auto* select = Top<TwoPlayerSelectMenu>();
        if (!select) {
            ADD_FAILURE() << "the two players' screen is not on top";
            return false;
        }
        // The first player walks one fighter right (D) and picks (F); the second stays and picks
        // with the number pad's attack.
        Tap(SDL_SCANCODE_D);
        Tap(SDL_SCANCODE_F);
        Tap(SDL_SCANCODE_KP_1);
        if (select->phase() != TwoPlayerSelectMenu::Phase::Stage) {
            ADD_FAILURE() << "the players did not both choose: " << select->chosen(0) << select->chosen(1);
            return false;
        }
        chosen_ = {select->fighterAt(0), select->fighterAt(1)};
        Tap(SDL_SCANCODE_RIGHT);  // the second player moves the stage on
        Tap(SDL_SCANCODE_F);      // and the first starts the fight
        return GameManager::I().twoPlayers;
    }

    void Tap(SDL_Scancode key) {
        Key(key, true);
        Step();
        Key(key, false);
        Step();
    }

    // Fights until one side falls: the first player holds attack near the second, who only guards
    // on odd seconds. Both are left with little HP, so it ends in seconds.
    bool Fight(Session& s) {
        if (!StepUntilFighting()) return false;
        for (BaseCharacter* f : {match().playerP1, match().npcP2}) f->SetHP(int32_t(float(f->maxHP) * 0.1f));
        for (int frame = 0; frame < 60 * 60 && !match().decided(); ++frame) {
            const bool attack = frame % 12 < 6;
            Key(SDL_SCANCODE_F, attack);
            Key(SDL_SCANCODE_KP_2, (frame / 60) % 2 == 1);
            Step();
            for (const BaseCharacter* f : {match().playerP1, match().npcP2})
                s.record += std::to_string(f->HP()) + ":" + std::to_string(int(f->stateID())) + ";";
            s.record += '\n';
        }
        Key(SDL_SCANCODE_F, false);
        Key(SDL_SCANCODE_KP_2, false);
        for (int i = 0; i < 900 && !Top<TwoPlayerResultMenu>(); ++i) Step();
        auto* results = Top<TwoPlayerResultMenu>();
        if (!results) return false;
        s.results += results->scoreText->text() + "|";
        return match().decided();
    }

    Session PlaySession() {
        Session s;
        DataManager& data = DataManager::I();
        const int zeniBefore = data.zeni();
        if (!PickThroughTheMenus() || !StepUntilBattle(900)) return s;
        if (!Fight(s)) return s;
        Top<TwoPlayerResultMenu>()->OnRematch();
        for (int i = 0; i < 240 && InGameManager::Exists() && match().decided(); ++i) Step();
        if (!Fight(s)) return s;
        s.zeni = data.zeni() - zeniBefore;
        for (const auto& [id, task] : data.saveData.dailyTask) s.missions += size_t(task.number());
        s.unlocked = data.saveData.unlockCharacter.size();
        return s;
    }

    std::array<int, 2> chosen_{-1, -1};
};

using TwoPlayerMatchTest = TwoPlayerFixtureOf<MatchFixture>;

TEST_F(TwoPlayerMatchTest, EachFighterFollowsOnlyItsOwnPlayersKeys) {
    ASSERT_TRUE(PickThroughTheMenus());
    ASSERT_TRUE(StepUntilBattle(900));  // the versus screen, then the loading overlay
    ASSERT_TRUE(StepUntilFighting());
    auto* first = dynamic_cast<PlayerControl*>(match().playerP1);
    auto* second = dynamic_cast<PlayerControl*>(match().npcP2);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(first->opponentSide());
    EXPECT_TRUE(second->opponentSide());
    EXPECT_EQ(GameManager::I().player, chosen_[0]);
    EXPECT_EQ(GameManager::I().npc, chosen_[1]);

    struct Case {
        const char* name;
        SDL_Scancode key;
        StateID first, second;
    };
    const Case cases[] = {
        {"the first player charges (T)", SDL_SCANCODE_T, StateID::ChargeEnergyStateID, StateID::IdleStateID},
        {"the second player charges (number pad 5)", SDL_SCANCODE_KP_5, StateID::IdleStateID,
         StateID::ChargeEnergyStateID},
        {"the first player guards (G)", SDL_SCANCODE_G, StateID::BlockStateID, StateID::IdleStateID},
        {"the second player guards (number pad 2)", SDL_SCANCODE_KP_2, StateID::IdleStateID,
         StateID::BlockStateID},
    };
    for (const Case& c : cases) {
        Key(c.key, true);
        Step(20);
        EXPECT_EQ(first->stateID(), c.first) << c.name;
        EXPECT_EQ(second->stateID(), c.second) << c.name;
        Key(c.key, false);
        Step(60);
    }
}

TEST_F(TwoPlayerMatchTest, ASessionPaysNothingCountsTheScoreAndPlaysTheSameTwice) {
    const Session first = PlaySession();
    ASSERT_FALSE(first.results.empty());
    EXPECT_EQ(first.zeni, 0);
    EXPECT_EQ(first.missions, 0u);
    EXPECT_EQ(first.results, Text("TWO_PLAYERS_P1") + "  1 - 0  " + Text("TWO_PLAYERS_P2") + "|" +
                                 Text("TWO_PLAYERS_P1") + "  2 - 0  " + Text("TWO_PLAYERS_P2") + "|")
        << "the first player, attacking, should win both";
    EXPECT_EQ(Errors(), 0u) << ErrorLines();
    RestartRun();
    RegisterGameComponentsForTests();
    Prepare();
    const Session second = PlaySession();
    EXPECT_EQ(bx::test::HashOf(second.record), bx::test::HashOf(first.record)) << "the two runs part";
    EXPECT_EQ(second.results, first.results);
}

TEST_F(TwoPlayerMatchTest, ATwoPlayerMatchPlaysAgainFromItsReplay) {
    ASSERT_TRUE(PickThroughTheMenus());
    ASSERT_TRUE(StepUntilBattle(900));
    ASSERT_TRUE(StepUntilFighting());
    // Both players at once for 240 frames: the first walks in and attacks, the second charges,
    // then guards; then the match is left, which writes its replay.
    for (int frame = 0; frame < 240; ++frame) {
        Key(SDL_SCANCODE_D, frame < 30);
        Key(SDL_SCANCODE_F, frame >= 30 && frame % 10 < 5);
        Key(SDL_SCANCODE_KP_5, frame < 90);
        Key(SDL_SCANCODE_KP_2, frame >= 120 && frame < 200);
        Step();
    }
    for (SDL_Scancode key : {SDL_SCANCODE_D, SDL_SCANCODE_F, SDL_SCANCODE_KP_5, SDL_SCANCODE_KP_2})
        Key(key, false);
    match().ChangeScene();
    for (int i = 0; i < 240 && InGameManager::Exists(); ++i) Step();
    const std::vector<std::string> written = ReplayRecorder::List();
    ASSERT_EQ(written.size(), 1u);
    ReplayFile replay;
    std::string error;
    ASSERT_TRUE(ReplayFile::Load((dataDir() / written[0]).string(), replay, error)) << error;
    EXPECT_EQ(replay.partner, ReplayPartner::SecondPlayer);
    EXPECT_EQ(replay.ExpandInputs(1).size(), replay.frameCount()) << "both players' controls are kept";
    EXPECT_NE(replay.ExpandInputs(0), replay.ExpandInputs(1));

    RestartRun();
    RegisterGameComponentsForTests();
    Prepare();
    MatchSettings settings;
    ASSERT_TRUE(ReplayMatch::Settings(replay, settings, error)) << error;
    EXPECT_TRUE(settings.twoPlayers);
    ReplayMatchPlayer* waiting = ReplayMatchPlayer::Make(world(), replay);
    StartMatch(settings);
    ReplayMatch::ApplyRules(replay, GameManager::I());
    ASSERT_TRUE(StepUntilFighting());
    for (uint32_t f = 0; f <= replay.frameCount() && waiting->playback && !waiting->playback->done(); ++f)
        Step();
    ASSERT_NE(waiting->playback, nullptr);
    EXPECT_TRUE(waiting->playback->feedsSecondPlayer());
    EXPECT_TRUE(waiting->playback->done());
    EXPECT_EQ(waiting->playback->divergedAt(), 0u) << waiting->playback->divergence();
}

TEST_F(TwoPlayerMatchTest, APadPluggedInOrOutMidMatchPausesAndAsksWhoseItIs) {
    ASSERT_TRUE(PickThroughTheMenus());
    ASSERT_TRUE(StepUntilBattle(900));
    ASSERT_TRUE(StepUntilFighting());
    auto pad = [](SDL_JoystickID id, SDL_GameControllerButton button, bool down) {
        bx::Input::Shared().HandleEvent(bx::test::PadButtonEvent(id, button, down));
    };
    // Plugged in (its first event makes it known): the fight holds and the question is up.
    pad(31, SDL_CONTROLLER_BUTTON_Y, false);
    Step(2);
    EXPECT_TRUE(FightPause::IsHeld());
    auto* ask = dynamic_cast<MessageWithOptionDialog*>(DialogManager::CurrentDialog());
    ASSERT_NE(ask, nullptr);
    ask->OnBack();  // the second player's
    Step(30);
    EXPECT_FALSE(FightPause::IsHeld());
    TwoPlayerControls& duo = TwoPlayerControls::Shared();
    EXPECT_EQ(duo.devices()[1].pad, 31);
    EXPECT_TRUE(duo.devices()[0].keyboard);
    EXPECT_EQ(duo.devices()[0].half, bx::KeyboardHalf::Whole) << "the first player has all the keyboard now";
    pad(31, SDL_CONTROLLER_BUTTON_X, true);
    Step(20);
    EXPECT_EQ(match().npcP2->stateID(), StateID::NormalMoveStateID)
        << "the pad's ki blast is the second player's";
    EXPECT_NE(match().playerP1->stateID(), StateID::NormalMoveStateID);
    pad(31, SDL_CONTROLLER_BUTTON_X, false);

    // Unplugged: held again, told, and the second player is back on the keyboard's right half.
    SDL_Event gone{};
    gone.type = SDL_CONTROLLERDEVICEREMOVED;
    gone.cdevice.which = 31;
    bx::Input::Shared().HandleEvent(gone);
    Step(2);
    EXPECT_TRUE(FightPause::IsHeld());
    auto* told = dynamic_cast<MessageDialog*>(DialogManager::CurrentDialog());
    ASSERT_NE(told, nullptr);
    told->OnBack();
    Step(30);
    EXPECT_FALSE(FightPause::IsHeld());
    EXPECT_EQ(duo.devices()[1].half, bx::KeyboardHalf::Right);
    EXPECT_EQ(duo.devices()[0].half, bx::KeyboardHalf::Left);
}

// The screens of the mode, compared with committed references. When their look changes on
// purpose: BRAWLIX_UPDATE_GOLDEN=1 ./match_tests --gtest_filter='TwoPlayerGolden.*', then look at
// tests/golden/match/two_players_*.png before committing them.
class TwoPlayerGolden : public TwoPlayerFixtureOf<SandboxGolden> {
protected:
    void ExpectMatches(const char* name) {
        bx::test::ExpectMatchesGolden(this->surface(), "match", name, {16, 0.01});
    }
};

TEST_F(TwoPlayerGolden, TheSelectScreenTheFightAndTheResultsMatchTheirReferences) {
    Orvelkit::CanvasManager::Push("SelectModeMenu");
    Step();
    Top<SelectModeMenu>()->OnSelectTwoPlayers();
    Top<SelectModeMenu>()->OnContinue();
    Step();
    auto* select = Top<TwoPlayerSelectMenu>();
    ASSERT_NE(select, nullptr);
    Tap(SDL_SCANCODE_D);
    Tap(SDL_SCANCODE_F);  // the first player has chosen; the second still looks around
    Tap(SDL_SCANCODE_RIGHT);
    Step(5);
    ExpectMatches("two_players_select");

    Tap(SDL_SCANCODE_KP_1);
    Tap(SDL_SCANCODE_F);
    ASSERT_TRUE(StepUntilBattle(900));
    ASSERT_TRUE(StepUntilFighting());
    Key(SDL_SCANCODE_D, true);  // the first player steps in, the second charges
    Key(SDL_SCANCODE_KP_5, true);
    Step(8);
    Key(SDL_SCANCODE_D, false);
    Step(32);
    EXPECT_LT(match().playerP1->gameObject().position().x, match().npcP2->gameObject().position().x);
    EXPECT_EQ(match().npcP2->stateID(), StateID::ChargeEnergyStateID);
    ExpectMatches("two_players_fight");
    Key(SDL_SCANCODE_KP_5, false);

    match().devEndFigher(false);  // the second player wins
    for (int i = 0; i < 900 && !Top<TwoPlayerResultMenu>(); ++i) Step();
    ASSERT_NE(Top<TwoPlayerResultMenu>(), nullptr);
    Step(10);
    ExpectMatches("two_players_results");
}

}  // namespace
}  // namespace match_test
