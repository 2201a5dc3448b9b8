// Power-level statistics of the player's fighter: boosters, the saved difficulty, the HP carried
// through survival, and transformations.
#include <gtest/gtest.h>

#include "PlayerFixture.h"

namespace player_test {
namespace {

// One start of a fight: the rules in force and the level's own maximum on one side, the resulting
// maximum, current HP and KI on the other. KI starts at half of its maximum, or full with the KI
// booster.
struct StartCase {
    const char* name;
    bool boostHp, boostKi, boostPower;
    GameDifficult saved;
    GameMode mode;
    int32_t carriedHP;
    int32_t levelMaxHP;
    int32_t maxHP, hp;  // expected
    float ki;           // expected, of a maxKI of 100
};

class PlayerStartStats : public PlayerTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(PlayerStartStats, BoostersDifficultyAndSurvivalSetTheStartingStatistics) {
    const StartCase& c = GetParam();
    rules_.boostHp = c.boostHp;
    rules_.boostKi = c.boostKi;
    rules_.boostPower = c.boostPower;
    rules_.saved = c.saved;
    rules_.mode = c.mode;
    rules_.carriedHP = c.carriedHP;
    // The defence of 7 is the same in every row and must come through unchanged, since no booster
    // or difficulty touches it.
    player_->InitFighter({Level(c.levelMaxHP, 100, "skin", "", 7)});

    EXPECT_EQ(player_->maxHP, c.maxHP);
    EXPECT_EQ(player_->HP(), c.hp);
    EXPECT_FLOAT_EQ(player_->maxKI, 100);
    EXPECT_FLOAT_EQ(player_->KI(), c.ki);
    EXPECT_FLOAT_EQ(hud_.ki, c.ki);
    EXPECT_EQ(hud_.hp, static_cast<float>(c.hp));
    EXPECT_EQ(player_->def, 7);
    EXPECT_EQ(player_->stateID(), StateID::NullStateID);
}

constexpr auto MED = GameDifficult::MEDIUM;
constexpr auto EASY = GameDifficult::EASY;
constexpr auto ARC = GameMode::ARCADE;
constexpr auto SURV = GameMode::SURVIVAL;

// The HP booster multiplies the maximum by 1.5 and a saved EASY by 1.2, each step dropping the
// fraction: 1001 gives 1501, then 1801. In survival, a carried HP above 0 replaces the full start
// and is doubled by the booster, not multiplied by 1.5. So 700 becomes 1400, even where the
// maximum is only 900, while a carried 0 means a full start.
INSTANTIATE_TEST_SUITE_P(
    Table, PlayerStartStats,
    ::testing::Values(
        StartCase{"NoBoosters", false, false, false, MED, ARC, 0, 1000, 1000, 1000, 50},
        StartCase{"KiBoosterStartsFull", false, true, false, MED, ARC, 0, 1000, 1000, 1000, 100},
        StartCase{"HpBooster", true, false, false, MED, ARC, 0, 1000, 1500, 1500, 50},
        StartCase{"SavedEasy", false, false, false, EASY, ARC, 0, 1000, 1200, 1200, 50},
        StartCase{"HpBoosterAndEasy", true, false, false, EASY, ARC, 0, 1000, 1800, 1800, 50},
        StartCase{"HardAndHellAddNothing", false, false, false, GameDifficult::HELL, ARC, 0, 1000, 1000, 1000,
                  50},
        StartCase{"PowerBoosterChangesNoStatistic", false, false, true, MED, ARC, 0, 1000, 1000, 1000, 50},
        StartCase{"BoosterTruncates", true, false, false, MED, ARC, 0, 1001, 1501, 1501, 50},
        StartCase{"EasyTruncatesAfterTheBooster", true, false, false, EASY, ARC, 0, 1001, 1801, 1801, 50},
        StartCase{"SurvivalWithoutCarriedHpStartsFull", false, false, false, MED, SURV, 0, 1000, 1000, 1000,
                  50},
        StartCase{"SurvivalCarriedHpIsUsed", false, false, false, MED, SURV, 700, 1000, 1000, 700, 50},
        StartCase{"SurvivalCarriedHpDoublesWithHpBooster", true, false, false, MED, SURV, 700, 1000, 1500,
                  1400, 50},
        StartCase{"SurvivalCarriedHpMayExceedMaxHp", true, false, false, MED, SURV, 700, 600, 900, 1400, 50},
        StartCase{"CarriedHpOnlyCountsInSurvival", false, false, false, MED, ARC, 700, 1000, 1000, 1000, 50}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerTest, TrainingModeIsTakenFromTheRules) {
    rules_.mode = GameMode::TRANING;
    player_->InitFighter({Level(1000)});
    EXPECT_TRUE(player_->isTraining());
}

// hpBefore is the HP set just before the transformation, so the row can describe a fighter who has
// already lost some.
struct PowerUpCase {
    const char* name;
    bool boostHp;
    GameDifficult saved;
    int32_t fromMaxHP, toMaxHP;
    int32_t hpBefore;
    int32_t maxHP, hp;  // expected after the power-up
};

class PlayerPowerUp : public PlayerTest, public ::testing::WithParamInterface<PowerUpCase> {};

// The new HP is the old HP plus the new maximum minus the old one. Without boosters, 600 + 1500 -
// 1000 = 1100. With the HP booster both maxima are scaled: 1100 + 2250 - 1500 = 1850. A smaller
// next level takes HP away: 1500 + 1000 - 1500 = 1000.
TEST_P(PlayerPowerUp, KeepsTheDamageTakenAndGainsTheDifferenceBetweenLevels) {
    const PowerUpCase& c = GetParam();
    rules_.boostHp = c.boostHp;
    rules_.saved = c.saved;
    player_->InitFighter({Level(c.fromMaxHP, 100, "a", "", 1), Level(c.toMaxHP, 160, "b", "", 2)});
    player_->SetHP(c.hpBefore);
    // Neither the starting 50 nor a full gauge, so a KI that was reset or refilled by the power-up
    // would show.
    player_->SetKI(70);

    player_->PowerUpLevel();

    EXPECT_EQ(player_->currentPowerLevel, 1);
    EXPECT_EQ(player_->maxHP, c.maxHP);
    EXPECT_EQ(player_->HP(), c.hp);
    EXPECT_FLOAT_EQ(player_->maxKI, 160);
    EXPECT_FLOAT_EQ(player_->KI(), 70) << "a transformation leaves KI as it is";
    EXPECT_FLOAT_EQ(hud_.maxKi, 160) << "the gauge is redrawn as a share of the new maximum";
    EXPECT_EQ(player_->def, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PlayerPowerUp,
    ::testing::Values(PowerUpCase{"NoBoosters", false, MED, 1000, 1500, 600, 1500, 1100},
                      PowerUpCase{"HpBooster", true, MED, 1000, 1500, 1100, 2250, 1850},
                      // The EASY bonus is in the new maximum but not in the subtracted old one.
                      PowerUpCase{"SavedEasy", false, EASY, 1000, 1500, 800, 1800, 1600},
                      PowerUpCase{"SmallerNextLevel", false, MED, 1500, 1000, 1500, 1000, 1000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerTest, PowerUpAtTheLastLevelChangesNothing) {
    RecordEveryState();
    player_->InitFighter({Level(1000, 100, "a"), Level(1500, 100, "b", "S2")});
    player_->PowerUpLevel();
    // The avatar change comes about a second after a power-up. Waiting it out keeps it from
    // landing in the list cleared below and looking like an effect of the second call.
    StepSeconds(2);  // the skin change of that transformation is over
    player_->SetHP(900);
    player_->SetKI(40);
    // Keeping the pointer shows that the second call does not even rebuild the same kind of
    // ultimate.
    const BasicState* ultimate = player_->ultimateMoveState.get();
    log_.clear();
    hud_.avatars.clear();

    player_->PowerUpLevel();
    StepSeconds(2);

    EXPECT_EQ(player_->currentPowerLevel, 1);
    EXPECT_EQ(player_->HP(), 900);
    EXPECT_EQ(player_->maxHP, 1500);
    EXPECT_FLOAT_EQ(player_->KI(), 40);
    EXPECT_EQ(player_->ultimateMoveState.get(), ultimate);
    EXPECT_TRUE(log_.empty()) << "no state reloaded its data";
    EXPECT_TRUE(hud_.avatars.empty());
}

TEST_F(PlayerTest, SkinAndAvatarChangeOneSecondIntoATransformation) {
    player_->InitFighter({Level(1000, 100, "daro"), Level(1500, 100, "daro_lv2")});
    ASSERT_EQ(hud_.avatars, (std::vector<std::string>{"daro_avatar"}));

    player_->PowerUpLevel();
    // The two steps add up to 0.9 and then 1.1 seconds, one on each side of the one-second delay.
    StepSeconds(0.9f);
    EXPECT_EQ(hud_.avatars.size(), 1u) << "the skin waits for the transformation animation";
    StepSeconds(0.2f);
    EXPECT_EQ(hud_.avatars, (std::vector<std::string>{"daro_avatar", "daro_lv2_avatar"}));
}

TEST_F(PlayerTest, LevelsWithTheSameSkinChangeNeitherSkinNorAvatar) {
    player_->InitFighter({Level(1000, 100, "daro"), Level(1500, 100, "daro")});
    player_->PowerUpLevel();
    StepSeconds(2);
    // The single entry is the avatar shown at set-up. Even after the delay has passed, equal skins
    // must not lead to a second SetAvatar call.
    EXPECT_EQ(hud_.avatars.size(), 1u);
}

TEST_F(PlayerTest, MissingPowerLevelRecordsAreLoggedAndLeftOut) {
    const CharacterInfo* first = Level(1000);
    const CharacterInfo* third = Level(2000);
    // The log names the gap by its place in the list passed in, 1, but the record is then dropped
    // and the rest close up. The third record becomes index 1, so one power-up reaches it
    // directly.
    player_->InitFighter({first, nullptr, third});
    EXPECT_TRUE(logs().Contains("power level 1", "no CharacterInfo record"));
    ASSERT_EQ(player_->levelPowerInfo.size(), 2u);
    player_->PowerUpLevel();
    EXPECT_EQ(player_->currentPowerData(), third);
}

TEST_F(PlayerTest, NoPowerLevelAtAllGivesDefaultStatisticsInsteadOfACrash) {
    // The only record is null, so the list is empty once gaps are dropped. currentPowerData must
    // still return a record, with HP above 0 so that the fighter does not start dead, and a
    // power-up must stay at level 0 as there is no next one.
    player_->InitFighter({nullptr});
    EXPECT_TRUE(logs().Contains("no power-level records"));
    ASSERT_NE(player_->currentPowerData(), nullptr);
    EXPECT_GT(player_->HP(), 0);
    player_->PowerUpLevel();
    EXPECT_EQ(player_->currentPowerLevel, 0);
}

}  // namespace
}  // namespace player_test
