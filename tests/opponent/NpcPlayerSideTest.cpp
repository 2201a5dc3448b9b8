// The computer on the player's side (computer-against-computer runs): it stands on the player's
// layers, tells the opponent's AI of its switches as the player's fighter does, lives by the
// player's HP and damage rules and loses the fight as the player's fighter does.
#include "fighter/IBattleEvents.h"
#include "fighter/data/CharacterInfoLibrary.h"
#include "flow/ConfigDataManager.h"
#include "framework/GameLayers.h"
#include "opponent/OpponentFixture.h"

namespace opponent_test {
namespace {

// Both computers report to this one object, and isWin is still told from the player's side,
// whichever of them fell.
struct Events : IMatchEvents, IBattleHud {
    int wins = 0, losses = 0, p1Hits = 0, p2Hits = 0;
    void BattleEnd(bool isWin) override { isWin ? ++wins : ++losses; }
    void OnP1GetHit() override { ++p1Hits; }
    void OnP2GetHit() override { ++p2Hits; }
};

class PlayerSideComputer : public match_test::MatchFixture {
protected:
    void Build(GameDifficult saved = GameDifficult::MEDIUM) {
        ASSERT_TRUE(FighterSandbox::LoadTables());
        // Set before the fighters are initialised, because their max HP is scaled by the saved
        // difficulty.
        rules.saved = saved;
        ASSERT_NE(bx::Templates::Instantiate(world(), "Map/Stage_Wastes"), nullptr);  // the stage's bounds
        player = NpcControl::CreateOnPlayerSide(world());
        opponent = NpcControl::Create(world());
        ASSERT_NE(player, nullptr);
        ASSERT_NE(opponent, nullptr);
        const auto& table = ConfigDataManager::configFighter->records;
        // In the order of the fighters array below: DARO's record goes to the player's side,
        // ZANTO's to the opponent.
        const ConfigFighterRecord* records[2] = {
            &table[size_t(FighterSandbox::FindFighter(*ConfigDataManager::configFighter, "DARO"))],
            &table[size_t(FighterSandbox::FindFighter(*ConfigDataManager::configFighter, "ZANTO"))]};
        NpcControl* fighters[2] = {player, opponent};
        for (int i = 0; i < 2; ++i) {
            NpcControl& f = *fighters[i];
            ai[i] = Quiet();
            // The fighter keeps a pointer, so the record lives in the fixture and not in this
            // loop. The same holds for the rules and events.
            f.aiRecord = &ai[i];
            f.rules = &rules;
            f.matchEvents = &events;
            f.battleHud = &events;
            std::vector<const CharacterInfo*> levels;
            for (const std::string& name : records[i]->GetLevelData())
                levels.push_back(CharacterInfoLibrary::Load(name));
            // Comes after the rules, events and AI record are in place, so the set up already
            // works with the test's own and not with defaults.
            f.InitFighter(levels);
        }
        player->gameObject().SetPosition({-40, 14, 0});
        opponent->gameObject().SetPosition({40, 14, 0});
        // Both links are made before either fight starts, so neither fighter starts without an
        // opponent.
        player->_oppenent = opponent;
        opponent->_oppenent = player;
        player->StartFight();
        opponent->StartFight();
    }

    TestRules rules;
    Events events;
    AIParam ai[2];
    NpcControl* player = nullptr;
    NpcControl* opponent = nullptr;
};

TEST_F(PlayerSideComputer, StandsOnThePlayersLayersAndTagAndStrikesAtTheOpponent) {
    Build();
    EXPECT_TRUE(player->playerSide());
    EXPECT_FALSE(opponent->playerSide());
    EXPECT_EQ(player->gameObject().tag(), "PLAYER");
    EXPECT_EQ(player->gameObject().layer(), GameLayers::PLAYER_BODY);
    EXPECT_EQ(player->gameObject().FindChild("BODY")->layer(), GameLayers::PLAYER_BODY);
    // The strike collider has a layer of its own, apart from the body's, so the layer of the root
    // object alone would not prove the set up.
    EXPECT_EQ(player->gameObject().FindChild("BODY/ATK_COLLIDER")->layer(), GameLayers::PLAYER_ATTACK);
    EXPECT_EQ(player->opMask, GameLayers::PLAYER_OP_MASK);
    EXPECT_EQ(opponent->opMask, GameLayers::NPC_OP_MASK);
    // Searching backwards from position 0 can match only at the very start, so this checks the
    // prefix whatever fighter name follows.
    EXPECT_EQ(player->gameObject().name().rfind("Player_", 0), 0u);
}

TEST_F(PlayerSideComputer, ItsSwitchesAlertTheOpponentsAiButNotTheOtherWayRound) {
    Build();
    player->ChangeState(player->atkComboState[0].get());
    EXPECT_TRUE(opponent->aiControl->alertAtkCombo);
    // The same switch made by the other side: alerts run only from the player's side to the
    // opponent's AI, even though both fighters here have one.
    opponent->ChangeState(opponent->atkComboState[0].get());
    EXPECT_FALSE(player->aiControl->alertAtkCombo);
}

TEST_F(PlayerSideComputer, PlaysByThePlayersHpAndDamageRules) {
    Build(GameDifficult::EASY);
    const CharacterInfo& base = *player->currentPowerData();
    // A raw max of 1000 becomes 1200 here, while the opponent under the same EASY rules keeps its
    // raw max.
    EXPECT_EQ(player->maxHP, int32_t(float(base.maxHP) * 1.2f));  // the player's EASY bonus
    EXPECT_EQ(opponent->maxHP, opponent->currentPowerData()->maxHP);
    // Both fighters hold the address of this one rules object, so the change reaches the damage
    // taken from now on, while the max HP from the set up stays. 100 damage then costs 120 HP.
    rules.saved = GameDifficult::HELL;  // the player takes a fifth more on HELL
    const int32_t before = player->HP();
    player->OnGetDame(100);
    EXPECT_EQ(before - player->HP(), 120);
}

TEST_F(PlayerSideComputer, ItsDeathIsTheMatchLostAndTheOpponentWins) {
    Build();
    player->SetHP(0);
    EXPECT_EQ(events.losses, 1);
    EXPECT_EQ(events.wins, 0);
    // The opponent goes into its win state, yet no win is counted: the result is the player's, and
    // that is a loss.
    EXPECT_EQ(opponent->currentState, opponent->winState.get());
    EXPECT_EQ(player->currentState, player->deadState.get());
}

}  // namespace
}  // namespace opponent_test
