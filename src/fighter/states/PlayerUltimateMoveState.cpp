/*
 * Carries out the default ultimate and supplies the steps its derived kinds reuse. EnterCommon
 * pays, fixes the direction and resets the clocks; after that ExcuseState runs the charge phase,
 * the effects, the launch and the contest in that order, and advances the clock last. The
 * projectile answers through ReloadState, where BeamReport may set hitUltimateMove, and that flag
 * switches both StruggleStep and the ending rule in CheckNextState. Kept effects are held in two
 * lists that ExitState returns to the pool however the move ended.
 */
#include "fighter/states/PlayerUltimateMoveState.h"

#include "data/TrackingManager.h"
#include "fighter/BaseCharacter.h"
#include "fighter/IBattleEvents.h"
#include "fighter/animation/BonvexAnimator.h"
#include "fighter/player/PlayerControl.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "skills/camera/CameraControl.h"
#include "skills/effects/FighterEffectSpam.h"
#include "skills/hit/ReloadStateParam.h"
#include "skills/projectiles/BaseSkill.h"

namespace {
using Anim = AnimationIndex::eAnimationIndex;

spdlog::logger& dataLog() {
    static spdlog::logger& log = bx::log::Get("data");
    return log;
}
}  // namespace

PlayerUltimateMoveState::PlayerUltimateMoveState(FighterControl* parent)
    : PlayerState(parent, StateID::UltimateMoveStateID) {}

// ---- Shared steps ---------------------------------------------------------------------------------

BaseCharacter& PlayerUltimateMoveState::fighter() const {
    return *_parent;
}

void PlayerUltimateMoveState::EnterCommon(float kiCost, const std::string& animationName) {
    BaseCharacter& f = fighter();
    f.ForceFacingEnemy();
    // Subtracts without a check of its own, so the caller relies on CanEnterState having compared
    // KI with the cost.
    f.SetKI(f.KI() - kiCost);
    f.PlaySound(SoundIndex::FINAL_SKILL_CHARGE);
    if (f.animator) f.animator->Play(Anim::ULTIMATE_SKILL, animationName);
    atkDirection = f.GetOpDirection();
    // Fighters on the same spot: straight ahead the way the fighter faces.
    if (atkDirection.Length() == 0) atkDirection = {f.isFacingRight ? 1.0f : -1.0f, 0, 0};
    _runStateTime = 0;
    struggleTime_ = 0;
    alerted_ = false;
}

// Called each frame before the clock advances, so the first call sees time 0. A chargeEnergyTime
// of 0 therefore never opens the fighter and never alerts the opponent. An exit during the phase
// skips the closing branch, which is why the exits clear canBeDashAtk themselves.
void PlayerUltimateMoveState::ChargePhaseStep(float chargeEnergyTime) {
    BaseCharacter& f = fighter();
    if (_runStateTime < chargeEnergyTime) {
        if (!alerted_) {
            alerted_ = true;
            AlertOpponent();
        }
        f.canBeDashAtk = true;
    } else {
        f.canBeDashAtk = false;
    }
}

bx::GameObject* PlayerUltimateMoveState::SpawnAt(const std::string& templatePath, bx::Vec3 position,
                                                 bx::Vec3 direction) const {
    FighterEffectSpam* fx = fighter().effectSpam;
    if (!fx || templatePath.empty()) return nullptr;
    bx::GameObject* instance = fx->SpawnTemplateAt(templatePath, position);
    if (instance) instance->SetRotation(bx::AngleOf(direction.xy()));
    return instance;
}

BaseSkill* PlayerUltimateMoveState::SkillOf(bx::GameObject* instance, const std::string& templatePath,
                                            const char* field) {
    if (!instance) return nullptr;
    if (auto* skill = instance->GetComponent<BaseSkill>()) return skill;
    // Remembers just one path, so a repeated failure of the same template is logged once, but two
    // broken templates taking turns would be logged each time.
    if (warnedTemplate_ != templatePath) {
        warnedTemplate_ = templatePath;
        dataLog().error("{}: {}.projectile '{}' has no ki skill component; nothing is launched",
                        fighter().gameObject().name(), field, templatePath);
    }
    // The instance belongs to the pool again from here; a caller that kept its own pointer must
    // drop it when this returns null.
    Despawn(instance);
    return nullptr;
}

void PlayerUltimateMoveState::Preload(const std::string& templatePath, int preload, int limit) const {
    if (FighterEffectSpam* fx = fighter().effectSpam; fx && !templatePath.empty())
        fx->AddNewTemplate(templatePath, preload, limit);
}

void PlayerUltimateMoveState::Despawn(bx::GameObject* instance) const {
    if (FighterEffectSpam* fx = fighter().effectSpam; fx && instance) fx->DespawnTemplate(instance);
}

void PlayerUltimateMoveState::DespawnAll(std::vector<bx::GameObject*>& instances) const {
    if (FighterEffectSpam* fx = fighter().effectSpam) fx->DespawnTemplates(instances);
    // Emptied even without a spawner, so no stale pointer is left for the next visit. Clearing a
    // vector keeps its capacity, so the room reserved in LoadData remains.
    instances.clear();
}

bx::GameObject* PlayerUltimateMoveState::ShowChargeAura(const ParticleEffect& aura) const {
    // Uses atkDirection, so it has to come after EnterCommon.
    bx::GameObject* instance =
        SpawnAt(aura.templatePath, fighter().CalculatorSpawnPosition(aura.offset), atkDirection);
    // A null return can also mean that the aura is showing but returns itself, so callers must not
    // read it as a failed spawn.
    return aura.isAutoDestroy ? nullptr : instance;
}

// The flags are tested in order of weight: a loss outranks an end, and an end outranks a lock, so
// one report has one effect.
void PlayerUltimateMoveState::BeamReport(const SuperSkillReloadParam& report) {
    if (report.isLosehitFight) {
        ShowPushButton(false);
        BaseCharacter& f = fighter();
        // Struck from where the enemy beam came, so the loser is thrown back away from it.
        const bx::Vec3 from = f._oppenent ? f._oppenent->gameObject().position() : bx::Vec3{};
        // The loss does not go to idle here; what follows is left to the hit. Without a lose
        // record the push button is hidden and nothing else happens.
        if (const HitData* lose = f.GetHitData(HitDataIndexName::ULTIMATE_MOVE_LOSE)) f.OnGetHit(*lose, from);
    } else if (report.isEndSkill) {
        BackToIdle();
    } else if (report.isHitSuperSkill) {
        hitUltimateMove = true;
        // Starts the contest's time limit from the lock, not from entry.
        struggleTime_ = 0;
        ShowPushButton(true);
    }
}

void PlayerUltimateMoveState::StruggleStep(float pushSpeed) {
    if (!hitUltimateMove) return;
    // Runs even without a skill to push, so the time limit still ends the contest.
    struggleTime_ += dt();
    if (superSkill) PushInContest(pushSpeed);
}

bool PlayerUltimateMoveState::StruggleOver() const {
    return hitUltimateMove && struggleTime_ > kStruggleTimeLimit;
}

void PlayerUltimateMoveState::ShakeLaunch() const {
    if (CameraControl* cam = camera()) cam->ShakeNormalWithFlash();
}

void PlayerUltimateMoveState::ShakeShot() const {
    if (CameraControl* cam = camera()) cam->ShakeShort();
}

// ---- The player's side ----------------------------------------------------------------------------

void PlayerUltimateMoveState::AlertOpponent() {
    if (BaseCharacter* op = fighter()._oppenent) op->AlertUltimateMove();
}

void PlayerUltimateMoveState::PushInContest(float pushSpeed) {
    if (!input().screenTab) return;
    // Uses superSkill unchecked, because StruggleStep calls this only when it is set.
    superSkill->OwnerPushSpeed(pushSpeed);
    TrackingManager::I().TrackEvent("PUSH_BTN");
}

void PlayerUltimateMoveState::ShowPushButton(bool show) {
    if (IBattleHud* hud = fighter().battleHud) hud->ShowPushButton(show);
}

namespace {
// The player's haptics; the computer's twins override every step that asks, so another owner
// has none.
PlayerControl::Haptics* HapticsOf(FighterControl& owner) {
    auto* player = dynamic_cast<PlayerControl*>(&owner);
    return player ? &player->ActiveHaptics() : nullptr;
}
}  // namespace

// Asks for 10000 / 1000 = 10 seconds, which may outlast the move, so ExitState has to cancel it.
void PlayerUltimateMoveState::StartVibration() {
    PlayerControl::Haptics* haptics = HapticsOf(owner());
    if (haptics && haptics->vibrationOn())
        haptics->Vibrate(static_cast<float>(kVibrationMilliseconds) / 1000.0f, kVibrationAmplitude);
}

void PlayerUltimateMoveState::StopVibration() {
    // Does not ask vibrationOn, so a vibration already running is cancelled even if that answer
    // has changed since.
    if (PlayerControl::Haptics* haptics = HapticsOf(owner())) haptics->CancelVibration();
}

void PlayerUltimateMoveState::LightPulse() {
    PlayerControl::Haptics* haptics = HapticsOf(owner());
    if (haptics && haptics->vibrationOn()) haptics->LightPulse();
}

void PlayerUltimateMoveState::BackToIdle() {
    SwitchTo(owner().idleState.get());
}

// ---- The default kind -----------------------------------------------------------------------------

void PlayerUltimateMoveState::LoadData() {
    const CharacterInfo* level = fighter().currentPowerData();
    stateData = level ? &level->ultimateMoveData : nullptr;
    if (!stateData) return;
    for (const ParticleEffect& e : stateData->prepareFx)
        Preload(e.templatePath, kEffectPreload, kEffectLimit);
    for (const ParticleEffect& e : stateData->auraFx) Preload(e.templatePath, kEffectPreload, kEffectLimit);
    Preload(stateData->projectile.templatePath, kProjectilePreload, kProjectileLimit);
    // Room for every kept instance, so a visit does not allocate.
    prepareFxSpawn.reserve(stateData->prepareFx.size());
    // One more than the aura effects, for the projectile that LaunchProjectile adds when it is not
    // auto-destroyed.
    auraFxSpawn.reserve(stateData->auraFx.size() + 1);
}

bool PlayerUltimateMoveState::CanEnterState() {
    return stateData && fighter().KI() >= stateData->kiCost;
}

void PlayerUltimateMoveState::EnterState() {
    if (!stateData) return;
    EnterCommon(stateData->kiCost, stateData->animationName);
    spawnPrepareFxIndex = 0;
    spawnAuraFxIndex = 0;
    isSpawnProjectile = false;
    hitUltimateMove = false;
    superSkill = nullptr;
    StartVibration();
}

// Each list has its own index, passed by reference so that progress lasts from frame to frame.
// Several entries can spawn in one call, but the loop stops at the first that is not yet due: with
// times 0.5 and 0.2, the second waits until 0.5 has passed. The comparison is strict, so an entry
// at 0 is not spawned in the first frame, when the clock is still 0.
void PlayerUltimateMoveState::SpawnEffects(const std::vector<ParticleEffect>& effects, int32_t& nextIndex,
                                           std::vector<bx::GameObject*>& kept) {
    // In the authored order, each once its moment has passed.
    while (nextIndex < static_cast<int32_t>(effects.size()) &&
           effects[static_cast<size_t>(nextIndex)].timeCreate < _runStateTime) {
        const ParticleEffect& e = effects[static_cast<size_t>(nextIndex)];
        // Moved on before the spawn, so an entry that yields nothing is passed over instead of
        // holding up those behind it.
        ++nextIndex;
        bx::GameObject* instance =
            SpawnAt(e.templatePath, fighter().CalculatorSpawnPosition(e.offset), atkDirection);
        if (instance && !e.isAutoDestroy) kept.push_back(instance);
    }
}

void PlayerUltimateMoveState::LaunchProjectile() {
    const Projectile& p = stateData->projectile;
    // Set whether or not a skill comes out, so the launch, its sound and its shake happen once a
    // visit.
    isSpawnProjectile = true;
    BaseCharacter& f = fighter();
    f.PlaySound(SoundIndex::FINAL_SKILL_LAUNCH);
    bx::GameObject* instance = SpawnAt(p.templatePath, f.CalculatorSpawnPosition(p.offset), atkDirection);
    superSkill = SkillOf(instance, p.templatePath, "ultimateMoveData");
    if (superSkill) {
        superSkill->StartSkill(&f);
        // A ki blast strikes with the ultimate's record; beams and orbs already do.
        superSkill->SetHitData(HitDataIndexName::ULTIMATE_MOVE_0, 1.0f);
        // Shares the aura list so that ExitState returns the projectile along with the effects.
        if (!p.isAutoDestroy) auraFxSpawn.push_back(instance);
    }
    // Ends the prepare effects kept so far, including one spawned earlier in this same frame.
    DespawnAll(prepareFxSpawn);
    ShakeLaunch();
}

void PlayerUltimateMoveState::ExcuseState() {
    if (!stateData) return;
    ChargePhaseStep(stateData->chargeEnergyTime);
    // Still runs after the launch, so a prepare effect with a later moment can appear then; it
    // stays in the list until exit.
    SpawnEffects(stateData->prepareFx, spawnPrepareFxIndex, prepareFxSpawn);
    SpawnEffects(stateData->auraFx, spawnAuraFxIndex, auraFxSpawn);
    if (!isSpawnProjectile && stateData->projectile.timeCreate < _runStateTime) LaunchProjectile();
    StruggleStep(stateData->pushSpeed);
    _runStateTime += dt();
}

void PlayerUltimateMoveState::ReloadState(ReloadStateParam* reloadData) {
    // The cast gives null both for a null event and for one of another type, so neither reaches
    // BeamReport.
    if (auto* report = dynamic_cast<SuperSkillReloadParam*>(reloadData)) BeamReport(*report);
}

void PlayerUltimateMoveState::CheckNextState() {
    const float endTime = stateData ? stateData->endTime : 0.0f;
    // While locked, endTime is ignored and only the contest's limit counts: a lock at 3 s with
    // endTime 5 can hold the state until just past 11 s.
    if (hitUltimateMove ? StruggleOver() : _runStateTime > endTime) BackToIdle();
}

void PlayerUltimateMoveState::ExitState() {
    fighter().canBeDashAtk = false;
    DespawnAll(auraFxSpawn);
    // Normally emptied by the launch; this catches a move cut short before it and effects spawned
    // after it.
    DespawnAll(prepareFxSpawn);
    if (hitUltimateMove) ShowPushButton(false);
    // Cleared after the button test above, which needs the old value to know whether a contest was
    // on.
    hitUltimateMove = false;
    StopVibration();
}
