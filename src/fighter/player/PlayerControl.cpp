/*
 * Builds a human-controlled fighter, feeds it the controls and settles what a hit or a defeat does
 * to it. Set-up renews the input snapshot, then hands over to the shared base set-up; the states
 * come from a factory, the starting statistics from the current power level and the match's rules.
 * The HP and damage formulas are static functions of those rules, and the members pass in this
 * fighter's own. A flag set on creation for the opponent's side later decides whose win a death
 * reports.
 */
#include "fighter/player/PlayerControl.h"

#include "data/DataManager.h"
#include "fighter/IBattleEvents.h"
#include "fighter/hit/CheckAtkCollider.h"
#include "fighter/movement/FighterMoveController2D.h"
#include "framework/GameConfig.h"
#include "framework/GameLayers.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/templates/Templates.h"

namespace {

// The game's haptics: the vibration setting the player saved, the gamepad's light pulse.
class SavedSettingHaptics final : public PlayerControl::Haptics {
public:
    // Asks for the saved setting on each call and keeps no copy, so a change counts from the next
    // hit.
    bool vibrationOn() const override { return DataManager::I().isVibrateOn(); }
    void LightPulse() override { bx::Input::Shared().gamepads().LightPulse(); }
    void Vibrate(float seconds, float amplitude) override {
        bx::Input::Shared().gamepads().Vibrate(seconds, amplitude);
    }
    void CancelVibration() override { bx::Input::Shared().gamepads().Cancel(); }
};
SavedSettingHaptics savedSettingHaptics;

constexpr float kHellDamageFactor = 1.2f;
constexpr float kTutorialDamageFactor = 0.5f;

}  // namespace

// ---- Set-up -------------------------------------------------------------------------------------

PlayerControl* PlayerControl::CreateOnOpponentSide(bx::World& world, const bx::Input* controls) {
    bx::GameObject* root = bx::Templates::Instantiate(world, GameConfig::PLAYER_TEMPLATE_PATH);
    auto* player = root ? root->GetComponent<PlayerControl>() : nullptr;
    if (!player) {
        bx::log::Get("fighter").error("{}: the second player's fighter could not be built (see above)",
                                      GameConfig::PLAYER_TEMPLATE_PATH);
        return nullptr;
    }
    // The computer's tag (the body's skin choice reads it) and layers, so the first player's hits,
    // shots and moves find this body and this fighter's find the first player's.
    root->SetTag("NPC");
    root->SetLayer(GameLayers::NPC_BODY);
    if (bx::GameObject* body = root->FindChild("BODY")) body->SetLayer(GameLayers::NPC_BODY);
    player->opMask = GameLayers::NPC_OP_MASK;
    if (bx::GameObject* atk = root->FindChild("BODY/ATK_COLLIDER")) {
        atk->SetLayer(GameLayers::NPC_ATTACK);
        // The attack box and the movement controller have mask fields of their own, so each is set
        // besides the fighter's opMask.
        if (auto* box = atk->GetComponent<CheckAtkCollider>()) box->opMask = GameLayers::NPC_OP_MASK;
    }
    if (auto* mover = root->GetComponent<FighterMoveController2D>())
        mover->EnemyMask = GameLayers::NPC_OP_MASK;
    player->inputCtr.SetSource(controls);
    player->opponentSide_ = true;
    return player;
}

const PlayerStateFactory& PlayerControl::Factory() const {
    return stateFactory ? *stateFactory : PlayerStateFactory::Shared();
}

void PlayerControl::InitFighter(const std::vector<const CharacterInfo*>& _lvPowerInfo) {
    // Assigning a new snapshot clears the stick and button values left from before; passing the
    // old source back keeps a second player's own controls from being replaced by the shared ones.
    inputCtr = InputManager(inputCtr.source());
    FighterControl::InitFighter(_lvPowerInfo);
}

std::unique_ptr<BasicState> PlayerControl::MakeUltimateState(const CharacterInfo& level) {
    return Factory().Make(PlayerStateFactory::UltimateKindFor(level.ultimateCustom), *this);
}

void PlayerControl::MakeFSM() {
    const PlayerStateFactory& factory = Factory();
    idleState = factory.Make(PlayerStateKind::Idle, *this);
    moveState = factory.Make(PlayerStateKind::Move, *this);
    // Frees the old combo states first; slots from MAX_ATK_COMBO up, if the array has any, then
    // stay empty.
    for (auto& slot : atkComboState) slot.reset();
    for (int i = 0; i < GameConfig::MAX_ATK_COMBO; ++i)
        atkComboState[static_cast<size_t>(i)] = factory.Make(PlayerStateKind::AtkCombo, *this, i);
    dashState = factory.Make(PlayerStateKind::Dash, *this);
    blockState = factory.Make(PlayerStateKind::Block, *this);
    counterState = factory.Make(PlayerStateKind::Counter, *this);
    chargeEnergyState = factory.Make(PlayerStateKind::ChargeEnergy, *this);
    normalMoveState = factory.Make(PlayerStateKind::NormalMove, *this);
    // This state depends on the power level, so a current level must be set before the states are
    // made.
    ultimateMoveState = MakeUltimateState(*currentPowerData());
    superMoveState = factory.Make(PlayerStateKind::SuperMove, *this);
    hitNormalState = factory.Make(PlayerStateKind::HitNormal, *this);
    hitHardState = factory.Make(PlayerStateKind::HitHard, *this);
    deadState = factory.Make(PlayerStateKind::Dead, *this);
    winState = factory.Make(PlayerStateKind::Win, *this);
}

// Each factor truncates on its own: a level maxHP of 1001 gives 1501 with the booster, and EASY
// then makes it 1801. A match of two players ignores the saved difficulty.
int32_t PlayerControl::PlayerMaxHP(const IFighterRules& r, const CharacterInfo& level, bool applyEasy) {
    auto hp = static_cast<int32_t>(static_cast<float>(level.maxHP) * (r.BoostHp() ? kBoostHpFactor : 1.0f));
    if (applyEasy && !r.twoPlayers() && r.savedDifficult() == GameDifficult::EASY)
        hp = static_cast<int32_t>(static_cast<float>(hp) * kEasyHpFactor);
    return hp;
}

int32_t PlayerControl::MaxHPFor(const CharacterInfo& level, bool applyEasy) const {
    return PlayerMaxHP(Rules(), level, applyEasy);
}

// Each maximum is set before the value that starts from it: without the booster, a maxKI of 100
// starts the fight at 50. A carried survival HP of zero or less is ignored, leaving the fighter at
// full HP.
void PlayerControl::ApplyStartingStats(BaseCharacter& fighter, const IFighterRules& r,
                                       const CharacterInfo& level) {
    fighter.maxKI = level.maxKI;
    fighter.SetKI(r.BoostKi() ? fighter.maxKI : fighter.maxKI * 0.5f);
    fighter.maxHP = PlayerMaxHP(r, level, /*applyEasy=*/true);
    fighter.SetHP(fighter.maxHP);
    // Survival: the HP the player won the last fight with, not limited to maxHP.
    if (r.gameMode() == GameMode::SURVIVAL && r.currentHP() > 0)
        fighter.SetHP(r.currentHP() * (r.BoostHp() ? 2 : 1));
    fighter.def = level.def;
}

void PlayerControl::LoadLevelPower() {
    const CharacterInfo& level = *currentPowerData();
    ChangeAnimationController(level.animatorController);
    ApplyStartingStats(*this, Rules(), level);
    LoadStateData();
}

// ---- Per frame ----------------------------------------------------------------------------------

void PlayerControl::ReadControls() {
    inputCtr.UpdateInput();
}

// Switches made before an opponent is linked are reported to nobody.
void PlayerControl::ReportStateChange(StateID stateID) {
    if (_oppenent) _oppenent->AlertAI(stateID);
}

// ---- Hits taken ---------------------------------------------------------------------------------

PlayerControl::Haptics& PlayerControl::ActiveHaptics() const {
    // The fallback is a single file-wide object without fields of its own, so fighters can share
    // it.
    return haptics ? *haptics : savedSettingHaptics;
}

void PlayerControl::FeelHit() {
    Haptics& pulse = ActiveHaptics();
    if (pulse.vibrationOn()) pulse.LightPulse();
}

void PlayerControl::CountHitOnHud() {
    if (battleHud) battleHud->OnP1GetHit();
}

// With a hit of 33, HELL gives 39.6, cut to 39, and the tutorial then 19.5, cut to 19. A tutorial
// hit of 1 becomes 0. A match of two players skips the HELL factor but not the tutorial's.
int32_t PlayerControl::PlayerDamage(const IFighterRules& r, int32_t dame) {
    if (!r.twoPlayers() && r.savedDifficult() == GameDifficult::HELL)
        dame = static_cast<int32_t>(static_cast<float>(dame) * kHellDamageFactor);
    if (r.IsTutorialMatch()) dame = static_cast<int32_t>(static_cast<float>(dame) * kTutorialDamageFactor);
    return dame;
}

void PlayerControl::OnGetDame(int32_t dame) {
    BaseCharacter::OnGetDame(PlayerDamage(Rules(), dame));
}

// ---- End of the fight ---------------------------------------------------------------------------

void PlayerControl::OnDead() {
    // The second player falling is the first player's win, as the computer's would be.
    if (matchEvents) matchEvents->BattleEnd(opponentSide_);
    if (battleHud) battleHud->ActEndFight(opponentSide_);
    if (_oppenent) _oppenent->OnWin();
    // Comes after OnWin, so the opponent has already won when this switch is reported to it. The
    // fighter keeps ownership of the state and passes a plain pointer.
    ChangeState(deadState.get());
    BaseCharacter::OnDead();
}
