#include "fighter/player/PlayerControl.h"

#include <cmath>
#include <string>

#include "data/DataManager.h"
#include "fighter/IBattleEvents.h"
#include "fighter/animation/BonvexAnimator.h"
#include "fighter/movement/FighterMoveController2D.h"
#include "fighter/sound/AudioHandle.h"
#include "fighter/states/NullState.h"
#include "fighter/states/PlayerHitReactionState.h"
#include "framework/GameConfig.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/skeleton/Afterimage.h"
#include "skills/camera/CameraControl.h"
#include "skills/effects/FighterEffectSpam.h"

namespace {

spdlog::logger& fighterLog() {
    static spdlog::logger& log = bx::log::Get("fighter");
    return log;
}

// A fighter set up outside a match (sandbox pieces, tools): a fresh game's choices.
class FreshGameRules final : public IFighterRules {
public:
    GameMode gameMode() const override { return GameMode::ARCADE; }
};
const FreshGameRules kFreshGameRules;

// Statistics for a fighter given no usable power level, so that nothing downstream breaks.
const CharacterInfo kFallbackLevel{};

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

// The battle scene's own piece before one that lives for the whole game: the game manager
// records results too, but only the match manager also hears that the fight is over.
template <class T>
T* FindBattlePiece(const bx::World& world) {
    T* gameWide = nullptr;
    for (bx::Component* c : world.components()) {
        T* piece = c && !c->destroyed() ? dynamic_cast<T*>(c) : nullptr;
        if (!piece) continue;
        if (!c->gameObject().persistent()) return piece;
        if (!gameWide) gameWide = piece;
    }
    return gameWide;
}

float SignOf(float v) {
    return v < 0 ? -1.0f : 1.0f;
}

}  // namespace

// ---- Set-up -------------------------------------------------------------------------------------

const IFighterRules& PlayerControl::Rules() const {
    return rules ? *rules : kFreshGameRules;
}

const PlayerStateFactory& PlayerControl::Factory() const {
    return stateFactory ? *stateFactory : PlayerStateFactory::Shared();
}

void PlayerControl::InitFighter(const std::vector<const CharacterInfo*>& _lvPowerInfo) {
    // A missing record would be read on every power-up; the levels that exist are played instead.
    levelPowerInfo.clear();
    for (size_t i = 0; i < _lvPowerInfo.size(); ++i) {
        if (_lvPowerInfo[i]) {
            levelPowerInfo.push_back(_lvPowerInfo[i]);
        } else {
            fighterLog().error("{}: InitFighter: power level {} has no CharacterInfo record; it is left out",
                               gameObject().name(), i);
        }
    }
    if (levelPowerInfo.empty()) {
        fighterLog().error("{}: InitFighter: no power-level records; the fighter uses default statistics",
                           gameObject().name());
        levelPowerInfo.push_back(&kFallbackLevel);
    }
    currentPowerLevel = 0;

    if (!rules) rules = world().FindComponent<IFighterRules>(/*includeInactive=*/true);
    trainingMode = Rules().gameMode() == GameMode::TRANING;
    // hub: the match sets the HUD's player-one panel before calling in; it may stay null.
    if (!battleHud) battleHud = FindBattlePiece<IBattleHud>(world());
    if (!matchEvents) matchEvents = FindBattlePiece<IMatchEvents>(world());

    MakeFighter();
    MakeFSM();
    LoadLevelPower();
    currentState = &startState_;
}

void PlayerControl::MakeFighter() {
    const CharacterInfo& level = *currentPowerData();
    gameObject().SetName("Player_" + level.fighterName);
    const std::string& name = gameObject().name();

    _trans = &gameObject();
    bodyTrans = gameObject().FindChild("BODY");
    if (!bodyTrans) {
        fighterLog().error(
            "{}: PlayerControl.bodyTrans: no child \"BODY\"; the fighter has no body to hit or mirror", name);
    } else if (auto* collider = bodyTrans->GetComponent<bx::BoxCollider>()) {
        collider->SetEnabled(true);
    } else {
        fighterLog().error("{}: PlayerControl: \"BODY\" has no BoxCollider; nothing can hit the fighter",
                           name);
    }

    // The marker point that turns body-space offsets into world positions; made once.
    bx::GameObject* markerParent = bodyTrans ? bodyTrans : &gameObject();
    if (!tmpTrans || tmpTrans->destroyed()) tmpTrans = world().CreateObject("SpawnPoint", markerParent);
    tmpTrans->SetLocalPosition({0, 0, 0});
    tmpTrans->SetLocalScale({1, 1, 1});

    // Parts the template should carry; a fighter without one still fights, without that part.
    std::string missing;
    const auto require = [&missing](bool present, const char* part) {
        if (present) return;
        if (!missing.empty()) missing += ", ";
        missing += part;
    };
    effectSpam = GetComponent<FighterEffectSpam>();
    require(effectSpam, "FighterEffectSpam (effects)");
    if (effectSpam) {
        effectSpam->Init();
        for (std::string_view ultra : kUltraFighters) {
            if (level.fighterName == ultra) effectSpam->AddUltraFX();
        }
    }
    audioHandle = GetComponent<AudioHandle>();
    require(audioHandle, "AudioHandle (sound)");
    if (audioHandle) audioHandle->InitAudio(level.soundData);
    SkeletonGhostFX = gameObject().GetComponentInChildren<bx::Afterimage>(/*includeInactive=*/true);
    require(SkeletonGhostFX, "Afterimage under the fighter (trails)");
    animator = GetComponent<BonvexAnimator>();
    require(animator, "BonvexAnimator (animation and skins)");
    moveHandler = GetComponent<FighterMoveController2D>();
    require(moveHandler, "FighterMoveController2D (movement)");
    if (!missing.empty()) fighterLog().error("{}: PlayerControl: the fighter has no {}", name, missing);

    inputCtr = InputManager(inputCtr.source());

    if (!bodyTrans) return;
    if (bx::GameObject* sprite = bodyTrans->FindChild("SPRITE")) {
        sprite->SetLocalScale(
            {GameConfig::RESKIN_CONFIG_SPRITE_SCALE, GameConfig::RESKIN_CONFIG_SPRITE_SCALE, 1});
    } else {
        fighterLog().error("{}: PlayerControl: \"BODY\" has no child \"SPRITE\"; the figure keeps its scale",
                           name);
    }
    // Facing flips the body by the sign of its x scale alone.
    const bx::Vec3 s = bodyTrans->localScale();
    bodyTrans->SetLocalScale({SignOf(s.x) * GameConfig::RESKIN_CONFIG_BODY_SCALE,
                              SignOf(s.y) * GameConfig::RESKIN_CONFIG_BODY_SCALE, s.z});
}

PlayerStateKind PlayerControl::UltimateKind(const CharacterInfo& level) const {
    return PlayerStateFactory::UltimateKindFor(level.ultimateCustom);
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
    ultimateMoveState = factory.Make(UltimateKind(*currentPowerData()), *this);
    superMoveState = factory.Make(PlayerStateKind::SuperMove, *this);
    hitNormalState = factory.Make(PlayerStateKind::HitNormal, *this);
    hitHardState = factory.Make(PlayerStateKind::HitHard, *this);
    deadState = factory.Make(PlayerStateKind::Dead, *this);
    winState = factory.Make(PlayerStateKind::Win, *this);
}

void PlayerControl::LoadStateData() {
    for (BasicState* state :
         {idleState.get(), moveState.get(), atkComboState[0].get(), atkComboState[1].get(),
          atkComboState[2].get(), atkComboState[3].get(), dashState.get(), superMoveState.get(),
          counterState.get(), normalMoveState.get(), ultimateMoveState.get()}) {
        if (state) state->LoadData();
    }
    if (!effectSpam) return;
    for (const HitData& hit : currentPowerData()->hitDataList) {
        // A fast combo has two or three flashes out at once.
        if (!hit.hitFx.empty()) effectSpam->AddNewTemplate(hit.hitFx, kHitFlashPreload, 10);
    }
}

int32_t PlayerControl::MaxHPFor(const CharacterInfo& level, bool applyEasy) const {
    const IFighterRules& r = Rules();
    auto hp = static_cast<int32_t>(static_cast<float>(level.maxHP) * (r.BoostHp() ? kBoostHpFactor : 1.0f));
    if (applyEasy && r.savedDifficult() == GameDifficult::EASY)
        hp = static_cast<int32_t>(static_cast<float>(hp) * kEasyHpFactor);
    return hp;
}

void PlayerControl::LoadLevelPower() {
    const CharacterInfo& level = *currentPowerData();
    const IFighterRules& r = Rules();
    ChangeAnimationController(level.animatorController);
    maxKI = level.maxKI;
    SetKI(r.BoostKi() ? maxKI : maxKI * 0.5f);
    maxHP = MaxHPFor(level, /*applyEasy=*/true);
    SetHP(maxHP);
    // Survival: the HP the player won the last fight with, not limited to maxHP.
    if (r.gameMode() == GameMode::SURVIVAL && r.currentHP() > 0) SetHP(r.currentHP() * (r.BoostHp() ? 2 : 1));
    def = level.def;
    LoadStateData();
}

void PlayerControl::PowerUpLevel() {
    const int32_t levels = static_cast<int32_t>(levelPowerInfo.size());
    if (levels == 0) return;  // not set up
    currentPowerLevel += 1;
    if (currentPowerLevel >= levels) {
        currentPowerLevel = levels - 1;
        return;
    }
    const CharacterInfo& previous = *previousPowerData();
    const CharacterInfo& level = *currentPowerData();
    if (previous.animatorController != level.animatorController) StartRoutine(DelayChangSkin());

    maxKI = level.maxKI;
    maxHP = MaxHPFor(level, /*applyEasy=*/true);
    // The damage taken stays; the EASY factor is not taken back out (as the game has always done).
    SetHP(maxHP + HP() - MaxHPFor(previous, /*applyEasy=*/false));
    def = level.def;

    const PlayerStateKind kind = UltimateKind(level);
    std::unique_ptr<BasicState> replaced = std::move(ultimateMoveState);
    ultimateMoveState = Factory().Make(kind, *this);
    if (currentState == replaced.get()) retiredUltimate_ = std::move(replaced);

    LoadStateData();
    if (audioHandle && !audioHandle->isMute) audioHandle->LoadAudio(level.soundData);
}

bx::Routine PlayerControl::DelayChangSkin() {
    co_await bx::WaitForSeconds{1.0f};
    ChangeAnimationController(currentPowerData()->animatorController);
    co_await bx::WaitForSeconds{0.5f};
}

void PlayerControl::ChangeAnimationController(std::string_view animatorController) {
    if (hub) hub->SetAvatar(currentPowerData()->AvataName);
    if (animator) animator->ChangeSkin(animatorController);
}

void PlayerControl::StartFight() {
    BaseCharacter::StartFight();
    ChangeState(idleState.get());
    if (effectSpam && bodyTrans) {
        if (auto* collider = bodyTrans->GetComponent<bx::BoxCollider>())
            effectSpam->SetBodySize(collider->size());
    }
}

// ---- Per frame ----------------------------------------------------------------------------------

void PlayerControl::Update() {
    inputCtr.UpdateInput();
    if (currentState) currentState->ExcuseState();
    if (currentState) currentState->CheckNextState();
}

void PlayerControl::ReportStateChange(StateID stateID) {
    if (_oppenent) _oppenent->AlertAI(stateID);
}

// ---- Hits taken ---------------------------------------------------------------------------------

PlayerControl::Haptics& PlayerControl::ActiveHaptics() const {
    return haptics ? *haptics : savedSettingHaptics;
}

void PlayerControl::OnGetHit(const HitData& hit, bx::Vec3 position) {
    if (isDead()) return;  // the base ignores it; so do the camera and the HUD
    // The fight is decided: a stray shot still in flight must not knock the winner out of its
    // pose, nor kill it and end the match a second time with the other result.
    if (currentState == winState.get()) return;
    BaseCharacter::OnGetHit(hit, position);
    if (hit.hitDirection != HitDirection::None) {
        if (auto* cam = world().FindComponent<CameraControl>()) cam->ShakeShort();
        Haptics& pulse = ActiveHaptics();
        if (pulse.vibrationOn()) pulse.LightPulse();
    }
    // A guarded hit is no part of the opponent's combo.
    if (stateID() == StateID::BlockStateID) return;
    if (battleHud) battleHud->OnP1GetHit();
}

void PlayerControl::OnGetDame(int32_t dame) {
    const IFighterRules& r = Rules();
    if (r.savedDifficult() == GameDifficult::HELL)
        dame = static_cast<int32_t>(static_cast<float>(dame) * kHellDamageFactor);
    if (r.IsTutorialMatch()) dame = static_cast<int32_t>(static_cast<float>(dame) * kTutorialDamageFactor);
    BaseCharacter::OnGetDame(dame);
}

void PlayerControl::EnterHitReaction(const HitData& hit, StateID reaction) {
    BasicState* target = reaction == StateID::HitHardStateID ? hitHardState.get() : hitNormalState.get();
    // No reaction state made for the kind: the fighter carries on rather than freezing in a
    // state without behaviour.
    if (!target || dynamic_cast<NullState*>(target)) return;
    if (auto* reactionState = dynamic_cast<PlayerHitReactionState*>(target)) reactionState->hitData = hit;
    if (currentState == target) {
        target->ReloadState(nullptr);
    } else {
        ChangeState(target);
    }
}

// ---- End of the fight ---------------------------------------------------------------------------

void PlayerControl::OnWin() {
    if (isDead()) return;
    ChangeState(winState.get());
}

void PlayerControl::OnDead() {
    if (matchEvents) matchEvents->BattleEnd(false);
    if (battleHud) battleHud->ActEndFight(false);
    if (_oppenent) _oppenent->OnWin();
    ChangeState(deadState.get());
    BaseCharacter::OnDead();
}

void PlayerControl::PauseSounds(bool pause) {
    if (!audioHandle || audioHandle->isMute) return;
    for (Sound& sound : audioHandle->sounds) {
        if (pause) {
            sound.Pause();
        } else {
            sound.Resume();
        }
    }
}

void PlayerControl::OnPause() {
    PauseSounds(true);
}
void PlayerControl::OnResume() {
    PauseSounds(false);
}
