/*
 * Checks how the game manager picks fighters, AI records, rewards and stored choices for a match.
 * Both fixtures work on the shared game manager and the shared config tables: the first loads two
 * tables and applies a survival match, the second loads them all and starts from a fresh profile.
 * Tests set the mode, sides and record of met opponents on the manager, call a draw such as OnPlay
 * or NextEnemy, then read the result from its fields. Draws are random, so the checks are mostly
 * on ranges and membership, not on one expected fighter.
 */
#include "flow/GameManager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "data/DataManager.h"
#include "flow/ConfigDataManager.h"
#include "support/WorldFixture.h"

namespace {

// The game manager over the shipped fighter and stage tables.
class GameManagerTest : public bx::test::WorldFixture {
protected:
    // The tables must be loaded before Apply is called. A failed ASSERT here ends SetUp with game
    // still null, and gtest then skips the test body.
    void SetUp() override {
        WorldFixture::SetUp();
        ASSERT_TRUE(ConfigDataManager::LoadTable(0));
        ASSERT_TRUE(ConfigDataManager::LoadTable(1));
        game = &GameManager::I();
        MatchSettings s;
        s.player = 0;
        s.npc = 2;
        s.mode = GameMode::SURVIVAL;
        game->Apply(s);
    }
    GameManager* game = nullptr;
};

TEST_F(GameManagerTest, ASurvivalRunDrawsOpponentsNotYetMetUntilTheFifthFalls) {
    const auto& fighters = ConfigDataManager::configFighter->records;
    // Starts with the opponent set by Apply, because arcadeLastEnemy gains an entry only when
    // NextEnemy moves on. After the first round the record holds one opponent while met holds two.
    std::vector<int> met = {game->npc};
    for (int beaten = 1; beaten <= 4; ++beaten) {
        EXPECT_FALSE(game->CheckEndSurvivalMode()) << beaten;
        game->NextEnemy();
        EXPECT_EQ(game->arcadeLastEnemy.size(), size_t(beaten));
        EXPECT_NE(game->npc, game->player);
        EXPECT_EQ(std::count(met.begin(), met.end(), game->npc), 0)
            << "opponent " << game->npc << " met twice";
        EXPECT_NE(fighters[size_t(game->npc)].price_type, CurrencyType::COMMING_SOON);
        EXPECT_GE(game->map, 0);
        EXPECT_LT(size_t(game->map), ConfigDataManager::configBattleMap->records.size());
        EXPECT_EQ(game->defaultMenu, "PrepareFightMenu");
        met.push_back(game->npc);
    }
    // Four opponents are recorded and the fifth is the current one, so the run ends with this
    // fight; the fifth never has to enter the record.
    EXPECT_TRUE(game->CheckEndSurvivalMode());
    // The fighter rules answer the same question separately and must agree with the manager.
    EXPECT_TRUE(game->fighterRules().CheckEndSurvivalMode());
    game->ClearToMenu();
    EXPECT_TRUE(game->arcadeLastEnemy.empty());
    EXPECT_EQ(game->defaultMenu, "SelectModeMenu");
}

}  // namespace

namespace {

// The game manager over every shipped table and a fresh profile.
class GameManagerDrawTest : public bx::test::WorldFixture {
protected:
    // LoadAll comes first because fighters points into the loaded table, and the tests change that
    // table through it.
    void SetUp() override {
        WorldFixture::SetUp();
        ASSERT_TRUE(ConfigDataManager::LoadAll());
        game = &GameManager::I();
        DataManager::I().InitData();
        fighters = &ConfigDataManager::configFighter->records;
    }
    // The tests overwrite rewards and price types and erase records in the shared tables, so these
    // are dropped before the base fixture goes down.
    void TearDown() override {
        ConfigDataManager::Clear();
        WorldFixture::TearDown();
    }
    // Sets the reward of the mode record of the game manager's mode and difficulty.
    void SetReward(int reward) {
        // Set gameMode and gameDifficult before calling this, since they select the record. When
        // none matches, nothing changes and no error is raised.
        for (auto& r : ConfigDataManager::configGameMode->records)
            if (r.id == GameManager::GetModeID(game->gameDifficult, game->gameMode)) r.reward = reward;
    }
    bool IsAIOf(int id, GameDifficult d) {
        for (const auto* r : ConfigDataManager::configAI->GetAiLevel(static_cast<int>(d)))
            if (r->id == id) return true;
        return false;
    }
    GameManager* game = nullptr;
    std::vector<ConfigFighterRecord>* fighters = nullptr;
};

// Player -1 and player count, one past the last index, both stand for a side that must be drawn
// from the unlocked fighters.
TEST_F(GameManagerDrawTest, EachModeDrawsItsOpponentAndAIRecord) {
    const int count = static_cast<int>(fighters->size());
    struct Case {
        GameMode mode;
        int player, npc;
        bool npcDrawn;  // the mode draws the opponent
        bool aiDrawn;   // the mode draws the AI record
    };
    const Case cases[] = {
        {GameMode::ARCADE, 0, 1, true, true},     {GameMode::SURVIVAL, 0, 1, true, true},
        {GameMode::VERSUS, 0, 3, false, true},    {GameMode::TRANING, 0, 3, false, false},
        {GameMode::VERSUS, -1, -1, false, true},  {GameMode::ARCADE, count, 1, true, true},
        {GameMode::TOURNAMENT, 0, 1, true, true},  // no tournament running: drawn as arcade
    };
    for (const Case& c : cases) {
        // Repeated because one random draw could pass by luck. Each round sets every input again,
        // as OnPlay overwrites the sides and the AI record.
        for (int round = 0; round < 20; ++round) {
            game->gameMode = c.mode;
            game->gameDifficult = GameDifficult::HARD;
            game->player = c.player;
            game->npc = c.npc;
            // A marker value: training must leave it as it is, while the other modes must replace
            // it with a record of the HARD level.
            game->enemyAILv = -5;
            game->arcadeLastEnemy.clear();
            game->OnPlay();
            SCOPED_TRACE(testing::Message()
                         << "mode " << int(c.mode) << " player " << c.player << " npc " << c.npc);
            const auto unlocked = game->GetUnlockedFighter();
            ASSERT_TRUE(GameManager::IsFighterIndex(game->player));
            ASSERT_TRUE(GameManager::IsFighterIndex(game->npc));
            EXPECT_NE(game->player, game->npc);
            // The profile remembers the fighter finally used, so a drawn player is stored by its
            // real index and not as -1.
            EXPECT_EQ(DataManager::I().saveData.lastHeroChoose, game->player);
            if (c.player < 0 || c.player == count) {
                EXPECT_TRUE(std::count(unlocked.begin(), unlocked.end(), game->player));
            }
            if (c.npcDrawn) {
                EXPECT_NE((*fighters)[size_t(game->npc)].price_type, CurrencyType::COMMING_SOON);
            } else if (c.npc >= 0) {
                EXPECT_EQ(game->npc, c.npc);
            } else {
                // Only the versus case with both sides at -1 gets here; its opponent comes from
                // the unlocked fighters, not from the whole table.
                EXPECT_TRUE(std::count(unlocked.begin(), unlocked.end(), game->npc));
            }
            if (c.aiDrawn) {
                EXPECT_TRUE(IsAIOf(game->enemyAILv, GameDifficult::HARD)) << game->enemyAILv;
            } else {
                EXPECT_EQ(game->enemyAILv, -5);
            }
        }
    }
}

// The AI record follows the level given by the tournament, EASY, while the HARD difficulty chosen
// for the game stays untouched.
TEST_F(GameManagerDrawTest, TheTournamentGivesItsOpponentAndDifficulty) {
    game->tournamentEnemyIndex = [] { return 4; };
    game->tournamentAILevel = [] { return static_cast<int>(GameDifficult::EASY); };
    game->gameMode = GameMode::TOURNAMENT;
    game->gameDifficult = GameDifficult::HARD;
    game->player = 0;
    std::string pushed;
    game->coverThenPush = [&](const std::string& name) { pushed = name; };
    game->OnPlay();
    EXPECT_EQ(game->npc, 4);
    EXPECT_TRUE(IsAIOf(game->enemyAILv, GameDifficult::EASY));
    EXPECT_EQ(game->gameDifficult, GameDifficult::HARD);
    EXPECT_EQ(pushed, "PrepareFightMenu");
}

// With a reward of 100, survival pays 0, 50, 200, 400 and 600 for zero to four recorded opponents.
// A reward of 3 with one recorded pays 1, as the half is rounded down. Arcade and versus pay the
// plain reward whatever the record holds.
TEST_F(GameManagerDrawTest, TheZeniRewardFollowsTheModeAndTheOpponentsRecorded) {
    struct Case {
        GameMode mode;
        int reward, recorded, expected;
    };
    const Case cases[] = {
        {GameMode::SURVIVAL, 100, 0, 0},   {GameMode::SURVIVAL, 100, 1, 50},
        {GameMode::SURVIVAL, 100, 2, 200}, {GameMode::SURVIVAL, 100, 3, 400},
        {GameMode::SURVIVAL, 100, 4, 600}, {GameMode::SURVIVAL, 3, 1, 1},
        {GameMode::ARCADE, 120, 3, 120},   {GameMode::VERSUS, 80, 0, 80},
    };
    for (const Case& c : cases) {
        game->gameMode = c.mode;
        game->gameDifficult = GameDifficult::MEDIUM;
        SetReward(c.reward);
        // The same opponent is repeated because only the length of the record matters for the
        // reward.
        game->arcadeLastEnemy.assign(size_t(c.recorded), 5);
        EXPECT_EQ(game->GetZenieReward(), c.expected) << "mode " << int(c.mode) << " recorded " << c.recorded;
    }
    EXPECT_EQ(GameManager::GetModeID(2, 4), 16);
    // No record for the mode and difficulty: nothing is paid.
    game->gameMode = GameMode::ARCADE;
    auto& modes = ConfigDataManager::configGameMode->records;
    // The difficulty is still MEDIUM from the loop above, so this removes the arcade record of
    // that difficulty.
    modes.erase(std::remove_if(modes.begin(), modes.end(),
                               [&](const auto& r) {
                                   return r.id == GameManager::GetModeID(game->gameDifficult, game->gameMode);
                               }),
                modes.end());
    EXPECT_EQ(game->GetZenieReward(), 0);
    // Goes one step further than a missing record: with the whole table gone the reward must still
    // be 0.
    ConfigDataManager::configGameMode.reset();
    EXPECT_EQ(game->GetZenieReward(), 0);
}

TEST_F(GameManagerDrawTest, EmptyListsFallBackInsteadOfFailing) {
    // A survival run that has met every fighter: one not yet beaten is impossible, any other is used.
    game->player = 0;
    game->npc = 1;
    game->arcadeLastEnemy.clear();
    // Records everyone except fighter 0, the player, so no unmet opponent is left to draw.
    for (int i = 1; i < static_cast<int>(fighters->size()); ++i) game->arcadeLastEnemy.push_back(i);
    game->RandomNewEnemy();
    EXPECT_TRUE(GameManager::IsFighterIndex(game->npc));
    // Even the fallback must not pit the player against their own fighter.
    EXPECT_NE(game->npc, 0);
    // Only coming-soon fighters left: one of them rather than none.
    game->arcadeLastEnemy.clear();
    for (auto& f : *fighters) f.price_type = CurrencyType::COMMING_SOON;
    game->RandomNewEnemy();
    EXPECT_NE(game->npc, 0);
    // No AI record of the difficulty: enemyAILv stays.
    ConfigDataManager::configAI->records.clear();
    game->enemyAILv = 7;
    game->RandomEnemyAI();
    EXPECT_EQ(game->enemyAILv, 7);
    // No fighter unlocked: both random sides still end on fighters of the table, apart when possible.
    DataManager::I().saveData.unlockCharacter.clear();
    game->gameMode = GameMode::VERSUS;
    game->player = -1;
    game->npc = -1;
    // The AI records are still empty and all fighters still coming soon from the steps above, so
    // OnPlay has to cope with all of these at once.
    game->OnPlay();
    EXPECT_TRUE(GameManager::IsFighterIndex(game->player));
    EXPECT_TRUE(GameManager::IsFighterIndex(game->npc));
    // One unlocked fighter: both sides are it rather than an empty draw.
    DataManager::I().saveData.unlockCharacter = {(*fighters)[2].name};
    game->player = -1;
    game->npc = -1;
    game->OnPlay();
    EXPECT_EQ(game->player, 2);
    // Here the rule that the sides differ gives way: index 2 is the only unlocked fighter, so it
    // fights itself.
    EXPECT_EQ(game->npc, 2);
}

// An index outside the table, negative or too large, becomes 0, and the last valid index is kept.
// Testing both count and count - 1 pins the exact boundary.
TEST_F(GameManagerDrawTest, StoredChoicesOutsideTheTablesAreChecked) {
    const int count = static_cast<int>(fighters->size());
    const int maps = static_cast<int>(ConfigDataManager::configBattleMap->records.size());
    for (int stored : {-1, count, 100000, -100000})
        EXPECT_EQ(GameManager::CheckedLastHero(stored), 0) << stored;
    EXPECT_EQ(GameManager::CheckedLastHero(count - 1), count - 1);
    for (int stored : {-1, maps, 999}) EXPECT_EQ(GameManager::CheckedLastMap(stored), 0) << stored;
    EXPECT_EQ(GameManager::CheckedLastMap(maps - 1), maps - 1);
}

}  // namespace
