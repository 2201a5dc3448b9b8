// The mode and fighter screens' choices over the shipped tables: each choice reaches the game
// manager, locked fighters are refused unless tried, random is drawn, back steps back one stage.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "data/GameSaveData.h"
#include "flow/ConfigDataManager.h"
#include "flow/FighterSelection.h"
#include "flow/GameManager.h"
#include "flow/ModeSelection.h"
#include "platform/core/Random.h"
#include "support/WorldFixture.h"

namespace {

// The shipped tables; a profile owning the free fighters and the ones a case adds.
class SelectionTest : public bx::test::WorldFixture {
protected:
    // The tables come first and the owned names second, because Build asks the callback which
    // fighters are owned. A table that fails to load ends SetUp with its number, and gtest then
    // skips the test body.
    void SetUp() override {
        WorldFixture::SetUp();
        for (int t : {0, 1, 3}) ASSERT_TRUE(ConfigDataManager::LoadTable(t)) << t;
        owned = {"DARO", "ZANTO", "RIKKO"};
        fighters.Build([this](const std::string& name) { return owned.count(name) > 0; });
    }
    // Gives the position in the fighter table by exact name, or -1 when no record matches. EntryOf
    // passes that -1 straight on, so names used with it must be in the shipped table.
    static int IndexOf(const std::string& name) {
        const auto& r = ConfigDataManager::configFighter->records;
        for (size_t i = 0; i < r.size(); ++i)
            if (r[i].name == name) return int(i);
        return -1;
    }
    // Two kinds of index meet here: a table index goes in, a roster position comes out. The game
    // manager and the profile are compared with the first, OnSelectFighter and entries() take the
    // second.
    size_t EntryOf(const std::string& name) const { return fighters.EntryOf(IndexOf(name)); }
    // The callback given to Build reads this set when it is asked, so a case can insert a name and
    // build again.
    std::set<std::string> owned;
    // Declared before fighters and so destroyed after it, since Init is handed its address.
    GameSaveData profile;
    FighterSelection fighters;
    bx::Random random{3};
};

TEST_F(SelectionTest, CyclingTheDifficultyFourTimesReturnsToTheStartSavingEachTime) {
    ModeSelection mode;
    int saves = 0;
    mode.profile = &profile;
    mode.saveProfile = [&] { ++saves; };
    // Starts at MEDIUM because a new ModeSelection stands at EASY, and ends at EASY to cover the
    // wrap after HELL.
    const GameDifficult order[] = {GameDifficult::MEDIUM, GameDifficult::HARD, GameDifficult::HELL,
                                   GameDifficult::EASY};
    for (GameDifficult d : order) {
        mode.OnDifficultChange();
        EXPECT_EQ(mode.mCurrentDifficult, d);
        EXPECT_EQ(profile.gameDifficult, d);
        EXPECT_EQ(mode.UpdateModeUI().difficulty, ToString(d));
    }
    // One save per change, the wrap back to EASY included.
    EXPECT_EQ(saves, 4);
}

TEST_F(SelectionTest, ModeAndDifficultyReachTheGameManagerAndTrainingIsAlwaysMedium) {
    // HARD is expected everywhere but in training, which must come out as MEDIUM whatever was
    // chosen. Two steps from EASY give HARD, so the forced MEDIUM cannot be mistaken for the
    // chosen value.
    const struct {
        GameMode mode;
        GameDifficult expected;
        ModeSelection::Next next;
    } cases[] = {
        {GameMode::ARCADE, GameDifficult::HARD, ModeSelection::Next::FighterSelect},
        {GameMode::VERSUS, GameDifficult::HARD, ModeSelection::Next::FighterSelect},
        {GameMode::SURVIVAL, GameDifficult::HARD, ModeSelection::Next::FighterSelect},
        {GameMode::TRANING, GameDifficult::MEDIUM, ModeSelection::Next::FighterSelect},
        {GameMode::TOURNAMENT, GameDifficult::HARD, ModeSelection::Next::FighterSelect},  // none running
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ToString(c.mode));
        // A new object for each case puts the difficulty back at EASY; a shared one could carry
        // steps over from the case before.
        ModeSelection mode;
        mode.OnSelectMode(c.mode);
        mode.OnDifficultChange();
        mode.OnDifficultChange();
        // The manager is read only after OnContinue, the step by which the choice has to have
        // arrived there.
        EXPECT_EQ(mode.OnContinue(), c.next);
        EXPECT_EQ(GameManager::I().gameMode, c.mode);
        EXPECT_EQ(GameManager::I().gameDifficult, c.expected);
    }
}

TEST_F(SelectionTest, VersusAndArcadeEachRememberTheirDifficultyAndTheViewFollowsTheMode) {
    ModeSelection mode;
    mode.OnSelectMode(GameMode::ARCADE);
    // One step in arcade must leave versus at EASY, and coming back to arcade must bring MEDIUM
    // again. A single difficulty shared by both modes would fail one of the two checks.
    mode.OnDifficultChange();  // arcade at MEDIUM
    mode.OnSelectMode(GameMode::VERSUS);
    EXPECT_EQ(mode.mCurrentDifficult, GameDifficult::EASY);
    mode.OnSelectMode(GameMode::ARCADE);
    EXPECT_EQ(mode.mCurrentDifficult, GameDifficult::MEDIUM);
    ModeSelection::View v = mode.UpdateModeUI();
    EXPECT_FALSE(v.modeName.empty());
    // rfind with position 0 can only match at the start, so this is a prefix test: the reward
    // begins with "x", and the amount is left open.
    EXPECT_EQ(v.zeniReward.rfind("x", 0), 0u);
    EXPECT_TRUE(v.zeniRewardShown);
    mode.OnSelectMode(GameMode::SURVIVAL);
    EXPECT_EQ(mode.UpdateModeUI().zeniReward, "x???");
    mode.OnSelectMode(GameMode::TRANING);
    // v is a copy of the earlier view, so it has to be fetched again after the mode changes.
    v = mode.UpdateModeUI();
    EXPECT_FALSE(v.difficultyShown);
    EXPECT_FALSE(v.zeniRewardShown);
}

TEST_F(SelectionTest, TheRosterHidesComingSoonAndUnownedGiftsAndEndsWithRandom) {
    const auto& e = fighters.entries();
    ASSERT_FALSE(e.empty());
    EXPECT_TRUE(fighters.IsRandom(e.back()));
    // Stops one short of the end because the last entry is random, which stands for no single
    // fighter. Writing i + 1 also keeps the unsigned bound from wrapping on an empty roster.
    for (size_t i = 0; i + 1 < e.size(); ++i) {
        const ConfigFighterRecord* r = fighters.Record(e[i]);
        ASSERT_NE(r, nullptr);
        EXPECT_NE(r->price_type, CurrencyType::COMMING_SOON) << r->name;
        EXPECT_NE(r->price_type, CurrencyType::NOEL_GIFT) << r->name;
    }
    owned.insert("SARN");
    // Built again so that the new ownership is taken in. The position of SARN is looked up
    // afterwards, since a rebuilt roster may place entries differently.
    fighters.Build([this](const std::string& name) { return owned.count(name) > 0; });
    EXPECT_NE(fighters.Record(fighters.entries()[EntryOf("SARN")]), nullptr);
    EXPECT_EQ(fighters.Record(fighters.entries()[EntryOf("SARN")])->name, "SARN");
}

TEST_F(SelectionTest, ArcadeChoiceAndStageReachTheGameManagerAndLockedFightersAreRefused) {
    profile.lastHeroChoose = IndexOf("KUMBO");  // locked: falls back to the fighter all own
    fighters.Init(GameMode::ARCADE, /*trialAvailableToday=*/true, &profile);
    EXPECT_EQ(fighters.currentEntry().mFighterIndex, 20);
    EXPECT_TRUE(fighters.FightButtonShown());
    EXPECT_FALSE(fighters.ChooseButtonShown());
    // Both taps are refused, each with its own offer, and neither may move the highlight, which is
    // checked to be still on index 20 afterwards.
    EXPECT_EQ(fighters.OnSelectFighter(EntryOf("KUMBO")), FighterSelection::Tap::OfferUnlock);
    EXPECT_EQ(fighters.OnSelectFighter(EntryOf("BLACK DARO ROSE")), FighterSelection::Tap::OfferSpin);
    EXPECT_EQ(fighters.currentEntry().mFighterIndex, 20) << "a locked fighter was highlighted";
    EXPECT_EQ(fighters.OnSelectFighter(EntryOf("ZANTO")), FighterSelection::Tap::Chosen);
    // Stage 3 is set first so that the fallback shows: the map has to go from 3 to 0 when 99 is
    // refused. Without it a map of 0 could simply be the starting value.
    fighters.ChangeStage(3);
    fighters.ChangeStage(99);  // not a stage: the first one, logged
    EXPECT_EQ(GameManager::I().map, 0);
    fighters.ChangeStage(2);
    EXPECT_EQ(fighters.OnFight(random), FighterSelection::Next::Booster);
    EXPECT_EQ(GameManager::I().player, IndexOf("ZANTO"));
    EXPECT_EQ(GameManager::I().map, 2);
    // The fight also writes the stage and the fighter to the profile. Init reads lastHeroChoose
    // from there to preselect, as the KUMBO line above shows.
    EXPECT_EQ(profile.lastMapChoose, 2);
    EXPECT_EQ(profile.lastHeroChoose, IndexOf("ZANTO"));
}

TEST_F(SelectionTest, VersusChoosesTheOpponentSecondAndBackStepsBackOneStage) {
    profile.lastHeroChoose = IndexOf("ZANTO");
    fighters.Init(GameMode::VERSUS, false, &profile);
    EXPECT_TRUE(fighters.ChooseButtonShown());
    ASSERT_EQ(fighters.OnSelectFighter(EntryOf("ZANTO")), FighterSelection::Tap::Chosen);
    // Choosing the player stores the fighter in the game manager and turns the same screen to the
    // opponent side, where the fight button takes over.
    ASSERT_TRUE(fighters.OnChoosePlayer());
    EXPECT_EQ(GameManager::I().player, 1);
    // The random entry carries fighterCount() as its index, which is how it is told from a real
    // fighter here.
    EXPECT_EQ(fighters.currentEntry().mFighterIndex, fighters.fighterCount())
        << "fighter 1 chosen: fighter 2 is locked here, so random is preselected";
    EXPECT_EQ(fighters.title, "SELECT_FIGHTER_P2_TITLE");
    EXPECT_TRUE(fighters.FightButtonShown());
    EXPECT_EQ(fighters.OnSelectFighter(EntryOf("ZANTO")), FighterSelection::Tap::Ignored)
        << "the player's own fighter cannot be the opponent";
    // Back: the player side again, its entry enabled and highlighted.
    EXPECT_FALSE(fighters.OnBack());
    EXPECT_TRUE(fighters.mIsPlayerSelect);
    EXPECT_EQ(fighters.currentEntry().mFighterIndex, 1);
    // The entry was closed to taps while the player held it, so stepping back has to open it
    // again.
    EXPECT_TRUE(fighters.currentEntry().interactable);
    // Now fighter 0: the opponent preselection is fighter 1.
    fighters.OnSelectFighter(EntryOf("DARO"));
    ASSERT_TRUE(fighters.OnChoosePlayer());
    EXPECT_EQ(fighters.currentEntry().mFighterIndex, 1);
    fighters.OnSelectFighter(EntryOf("RIKKO"));
    EXPECT_EQ(fighters.OnFight(random), FighterSelection::Next::Booster);
    EXPECT_EQ(GameManager::I().player, 0);
    EXPECT_EQ(GameManager::I().npc, IndexOf("RIKKO"));
    // Back twice from the opponent side leaves the screen.
    EXPECT_FALSE(fighters.OnBack());
    // The return value tells whether to leave the screen: false after stepping from opponent to
    // player, true when there is no earlier stage.
    EXPECT_TRUE(fighters.OnBack());
}

TEST_F(SelectionTest, OnlyTrialFightersCanBeTriedAndOnlyAfterTheTrialIsGranted) {
    fighters.Init(GameMode::VERSUS, true, &profile);
    // Looked up once and used after each Init below, so the case relies on Init renewing the trial
    // flags without moving the entries.
    const size_t wennet = EntryOf("WENNET");  // Diamonds, trial set, price > 0
    EXPECT_TRUE(fighters.entries()[wennet].mCanTrial);
    for (const char* never :
         {"MIRELLE", "KUMBO", "BLACK DARO ROSE", "DARO"})  // ads, no trial flag, spin, owned
        EXPECT_FALSE(fighters.entries()[EntryOf(never)].mCanTrial) << never;
    // A fighter on trial can be highlighted though locked, but the trial button replaces the
    // choose button, and OnChoosePlayer refuses until the trial is granted.
    ASSERT_EQ(fighters.OnSelectFighter(wennet), FighterSelection::Tap::Chosen);
    EXPECT_TRUE(fighters.TrialButtonShown());
    EXPECT_FALSE(fighters.ChooseButtonShown());
    EXPECT_FALSE(fighters.OnChoosePlayer()) << "a locked fighter went on without its trial";
    EXPECT_TRUE(fighters.mIsPlayerSelect);
    // Granting does the work of OnChoosePlayer as well: the player is stored and the screen moves
    // to the opponent side.
    fighters.OnTrialGranted();
    EXPECT_FALSE(fighters.mIsPlayerSelect);
    EXPECT_EQ(GameManager::I().player, IndexOf("WENNET"));
    // No trial outside versus, nor when today's trial is used up.
    fighters.Init(GameMode::ARCADE, true, &profile);
    EXPECT_FALSE(fighters.entries()[wennet].mCanTrial);
    EXPECT_EQ(fighters.OnSelectFighter(wennet), FighterSelection::Tap::OfferUnlock);
    fighters.Init(GameMode::VERSUS, false, &profile);
    EXPECT_FALSE(fighters.entries()[wennet].mCanTrial);
}

TEST_F(SelectionTest, RandomIsDrawnAtTheFightAmongOwnedFightersForThePlayer) {
    std::set<int> drawn;
    // Both sides pick the last entry, random, in each of the 40 rounds. The generator is shared by
    // the rounds, so the draws move on instead of starting over.
    for (int run = 0; run < 40; ++run) {
        fighters.Init(GameMode::VERSUS, false, &profile);
        fighters.OnSelectFighter(fighters.entries().size() - 1);
        ASSERT_TRUE(fighters.OnChoosePlayer());
        fighters.OnSelectFighter(fighters.entries().size() - 1);
        fighters.OnFight(random);
        const auto& r = ConfigDataManager::configFighter->records;
        // Checked before the cast below, because a negative index turned into size_t would read
        // far outside the table.
        ASSERT_GE(GameManager::I().player, 0);
        EXPECT_TRUE(owned.count(r[size_t(GameManager::I().player)].name));
        ASSERT_GE(GameManager::I().npc, 0);
        ASSERT_LT(size_t(GameManager::I().npc), r.size());
        EXPECT_NE(GameManager::I().npc, GameManager::I().player);
        // The opponent need not be owned; it only has to differ from the player and not be a
        // coming-soon fighter.
        EXPECT_NE(r[size_t(GameManager::I().npc)].price_type, CurrencyType::COMMING_SOON);
        drawn.insert(GameManager::I().player);
    }
    EXPECT_GT(drawn.size(), 1u) << "random always gave the same fighter";
}

TEST_F(SelectionTest, ScreenOrderPutsOwnedFightersThenRandomThenTrialsThenTheRest) {
    fighters.Init(GameMode::VERSUS, true, &profile);
    // Holds positions in entries(), not table indexes. With three owned fighters at places 0 to 2,
    // random falls on 3 and the first trial on 4, which needs versus mode and a trial still
    // available.
    const std::vector<size_t> order = fighters.ScreenOrder();
    ASSERT_EQ(order.size(), fighters.entries().size());
    EXPECT_EQ(order[3], fighters.entries().size() - 1) << "three owned fighters, then random";
    EXPECT_TRUE(fighters.entries()[order[4]].mCanTrial);
}

}  // namespace
