#include "flow/GameManager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "flow/ConfigDataManager.h"
#include "support/WorldFixture.h"

namespace {

// The game manager over the shipped fighter and stage tables.
class GameManagerTest : public bx::test::WorldFixture {
protected:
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
    EXPECT_TRUE(game->CheckEndSurvivalMode());
    EXPECT_TRUE(game->fighterRules().CheckEndSurvivalMode());
    game->ClearToMenu();
    EXPECT_TRUE(game->arcadeLastEnemy.empty());
    EXPECT_EQ(game->defaultMenu, "SelectModeMenu");
}

}  // namespace
