#include "fighter/player/PlayerControl.h"

#include "data/DataManager.h"
#include "fighter/IBattleEvents.h"
#include "framework/GameConfig.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace {

// The game's haptics: the vibration setting the player saved, the gamepad's light pulse.
class SavedSettingHaptics final : public PlayerControl::Haptics {
public:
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

const PlayerStateFactory& PlayerControl::Factory() const {
    return stateFactory ? *stateFactory : PlayerStateFactory::Shared();
}

void PlayerControl::InitFighter(const std::vector<const CharacterInfo*>& _lvPowerInfo) {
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
    for (auto& slot : atkComboState) slot.reset();
    for (int i = 0; i < GameConfig::MAX_ATK_COMBO; ++i)
        atkComboState[static_cast<size_t>(i)] = factory.Make(PlayerStateKind::AtkCombo, *this, i);
    dashState = factory.Make(PlayerStateKind::Dash, *this);
    blockState = factory.Make(PlayerStateKind::Block, *this);
    counterState = factory.Make(PlayerStateKind::Counter, *this);
    chargeEnergyState = factory.Make(PlayerStateKind::ChargeEnergy, *this);
    normalMoveState = factory.Make(PlayerStateKind::NormalMove, *this);
    ultimateMoveState = MakeUltimateState(*currentPowerData());
    superMoveState = factory.Make(PlayerStateKind::SuperMove, *this);
    hitNormalState = factory.Make(PlayerStateKind::HitNormal, *this);
    hitHardState = factory.Make(PlayerStateKind::HitHard, *this);
    deadState = factory.Make(PlayerStateKind::Dead, *this);
    winState = factory.Make(PlayerStateKind::Win, *this);
}

int32_t PlayerControl::PlayerMaxHP(const IFighterRules& r, const CharacterInfo& level, bool applyEasy) {
    auto hp = static_cast<int32_t>(static_cast<float>(level.maxHP) * (r.BoostHp() ? kBoostHpFactor : 1.0f));
    if (applyEasy && r.savedDifficult() == GameDifficult::EASY)
        hp = static_cast<int32_t>(static_cast<float>(hp) * kEasyHpFactor);
    return hp;
}

int32_t PlayerControl::MaxHPFor(const CharacterInfo& level, bool applyEasy) const {
    return PlayerMaxHP(Rules(), level, applyEasy);
}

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

void PlayerControl::ReportStateChange(StateID stateID) {
    if (_oppenent) _oppenent->AlertAI(stateID);
}

// ---- Hits taken ---------------------------------------------------------------------------------

PlayerControl::Haptics& PlayerControl::ActiveHaptics() const {
    return haptics ? *haptics : savedSettingHaptics;
}

void PlayerControl::FeelHit() {
    Haptics& pulse = ActiveHaptics();
    if (pulse.vibrationOn()) pulse.LightPulse();
}

void PlayerControl::CountHitOnHud() {
    if (battleHud) battleHud->OnP1GetHit();
}

int32_t PlayerControl::PlayerDamage(const IFighterRules& r, int32_t dame) {
    if (r.savedDifficult() == GameDifficult::HELL)
        dame = static_cast<int32_t>(static_cast<float>(dame) * kHellDamageFactor);
    if (r.IsTutorialMatch()) dame = static_cast<int32_t>(static_cast<float>(dame) * kTutorialDamageFactor);
    return dame;
}

void PlayerControl::OnGetDame(int32_t dame) {
    BaseCharacter::OnGetDame(PlayerDamage(Rules(), dame));
}

// ---- End of the fight ---------------------------------------------------------------------------

void PlayerControl::OnDead() {
    if (matchEvents) matchEvents->BattleEnd(false);
    if (battleHud) battleHud->ActEndFight(false);
    if (_oppenent) _oppenent->OnWin();
    ChangeState(deadState.get());
    BaseCharacter::OnDead();
}
