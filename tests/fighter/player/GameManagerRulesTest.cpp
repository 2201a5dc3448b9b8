// The game manager's answers to the fighters.
#include "flow/GameManager.h"

#include <gtest/gtest.h>

#include "data/DataManager.h"
#include "support/WorldFixture.h"

namespace player_test {
namespace {

using GameManagerRulesTest = bx::test::WorldFixture;

// The pointer that the world's component lookup returns has to be the same object that
// fighterRules() refers to, because the rest of the test reads the manager through it.
TEST_F(GameManagerRulesTest, FightersFindTheManagersLiveChoicesInTheWorld) {
    GameManager& manager = GameManager::I();
    const auto* rules = world().FindComponent<IFighterRules>(true);
    ASSERT_EQ(rules, &manager.fighterRules());
    EXPECT_EQ(rules->gameMode(), GameMode::ARCADE);
    EXPECT_FALSE(rules->BoostHp() || rules->BoostKi() || rules->BoostPower() || rules->IsTutorialMatch());
    EXPECT_EQ(rules->currentHP(), 0);

    // The rules pointer is not looked up again after these writes, so the new values can only
    // appear if its getters read the manager's current fields and not values captured earlier.
    manager.gameMode = GameMode::SURVIVAL;
    manager.BoostHp = manager.BoostKi = manager.BoostPower = manager.IsTutorialMatch = true;
    manager.currentHP = 700;
    EXPECT_EQ(rules->gameMode(), GameMode::SURVIVAL);
    EXPECT_TRUE(rules->BoostHp() && rules->BoostKi() && rules->BoostPower() && rules->IsTutorialMatch());
    EXPECT_EQ(rules->currentHP(), 700);
    EXPECT_TRUE(manager.gameObject().persistent());
}

TEST_F(GameManagerRulesTest, SavedDifficultyIsTheProfilesNotTheMatchs) {
    GameManager& manager = GameManager::I();
    EXPECT_EQ(manager.fighterRules().savedDifficult(), GameDifficult::EASY) << "no profile: a fresh one's";
    // The match and the profile get different difficulties so the answer shows its source: MEDIUM
    // would come from the manager, HELL from the saved data.
    manager.gameDifficult = GameDifficult::MEDIUM;  // a training match
    DataManager::I().saveData.gameDifficult = GameDifficult::HELL;
    EXPECT_EQ(manager.fighterRules().savedDifficult(), GameDifficult::HELL);
}

TEST_F(GameManagerRulesTest, BodyChoiceWithoutAFighterTableIsTheStandardBody) {
    // A choice other than 0 keeps the expected 0 from being the player number handed straight
    // back.
    GameManager::I().player = 3;
    EXPECT_EQ(GameManager::I().skinTextureId(true), 0);
}

}  // namespace
}  // namespace player_test
