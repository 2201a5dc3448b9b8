/*
 * Fires a timed series of shots along the direction fixed at entry. EnterState works out the
 * interval, and ExcuseState compares the clock with a due time computed from the number of shots
 * already fired. FireShot spawns, starts and scales one shot, then raises that count, which moves
 * the schedule on. Shots already in the air are not called back at exit; only the charge aura is.
 */
#include "fighter/states/PlayerUltimateMoveS2State.h"

#include <algorithm>

#include "fighter/BaseCharacter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "skills/projectiles/BaseSkill.h"

PlayerUltimateMoveS2State::PlayerUltimateMoveS2State(FighterControl* parent)
    : PlayerUltimateMoveState(parent) {}

void PlayerUltimateMoveS2State::LoadData() {
    const CharacterInfo* level = fighter().currentPowerData();
    stateData = level ? &level->ultimateMoveS2Data : nullptr;
    if (!stateData) return;
    // Every shot of a barrage may be in the air at once.
    Preload(stateData->projectile.templatePath, stateData->numProjectile, stateData->numProjectile);
    Preload(stateData->chargeAuraTemplate.templatePath, kEffectPreload, kEffectLimit);
}

bool PlayerUltimateMoveS2State::CanEnterState() {
    return stateData && fighter().KI() >= stateData->kiCost;
}

void PlayerUltimateMoveS2State::EnterState() {
    if (!stateData) return;
    EnterCommon(stateData->kiCost, stateData->animationName);
    mNumSpawnedProjectile = 0;
    // The record loader keeps numProjectile at 2 or more, so there is always an interval.
    mDeltaTime = (stateData->endTime - stateData->projectile.timeCreate) /
                 static_cast<float>(std::max(stateData->numProjectile - 1, 1));
    chargeAura = ShowChargeAura(stateData->chargeAuraTemplate);
}

void PlayerUltimateMoveS2State::FireShot() {
    const Projectile& p = stateData->projectile;
    BaseCharacter& f = fighter();
    if (mNumSpawnedProjectile == 0) LightPulse();
    f.PlaySound(SoundIndex::FINAL_SKILL_LAUNCH);
    bx::Vec3 offset = p.offset;
    // The factor scales the authored height: an offset y of 2 lands between -2 and 4, while an
    // offset y of 0 gets no scatter.
    if (stateData->randomPos) offset.y *= f.world().random().Range(kScatterLow, kScatterHigh);
    bx::GameObject* shot = SpawnAt(p.templatePath, f.CalculatorSpawnPosition(offset), atkDirection);
    if (BaseSkill* skill = SkillOf(shot, p.templatePath, "ultimateMoveS2Data")) {
        skill->StartSkill(&f);
        skill->SetHitData(HitDataIndexName::ULTIMATE_MOVE_0,
                          1.0f / static_cast<float>(stateData->numProjectile));
        superSkill = skill;
    }
    ShakeShot();
    // Counted even when no shot came out, so a failed spawn uses up its place in the schedule
    // instead of being retried.
    ++mNumSpawnedProjectile;
}

void PlayerUltimateMoveS2State::ExcuseState() {
    if (!stateData) return;
    ChargePhaseStep(stateData->chargeEnergyTime);
    // With timeCreate 1, endTime 3 and 5 shots the interval is 0.5, and the due times are 1, 1.5,
    // 2, 2.5 and 3. Counting from timeCreate rather than from the last shot keeps one late frame
    // from delaying the shots after it.
    const float due =
        stateData->projectile.timeCreate + mDeltaTime * static_cast<float>(mNumSpawnedProjectile);
    // Fires at most one shot a frame, so shots that fall due together come out on successive
    // frames.
    if (_runStateTime > due && mNumSpawnedProjectile < stateData->numProjectile) FireShot();
    _runStateTime += dt();
}

void PlayerUltimateMoveS2State::ReloadState(ReloadStateParam* /*reloadData*/) {
    BackToIdle();
}

void PlayerUltimateMoveS2State::CheckNextState() {
    const float endTime = stateData ? stateData->endTime : 0.0f;
    if (_runStateTime > endTime) BackToIdle();
}

void PlayerUltimateMoveS2State::ExitState() {
    fighter().canBeDashAtk = false;
    // Null when the aura returns itself or never spawned; Despawn accepts that.
    Despawn(chargeAura);
    chargeAura = nullptr;
    StopVibration();
}
