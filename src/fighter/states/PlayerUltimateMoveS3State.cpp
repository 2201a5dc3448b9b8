/*
 * Charges, then releases all its shots in a single frame. ExcuseState calls FireRing once the
 * clock passes timeCreate, and isSpawnProjectile keeps it to one ring a visit. The shots share a
 * hit counter on the fighter, which is cleared before the ring goes out and again at exit. After
 * the launch the state just waits for a report or endTime, and the shots are not called back when
 * it ends.
 */
#include "fighter/states/PlayerUltimateMoveS3State.h"

#include "fighter/BaseCharacter.h"
#include "platform/core/GameObject.h"
#include "skills/projectiles/BaseSkill.h"

PlayerUltimateMoveS3State::PlayerUltimateMoveS3State(FighterControl* parent)
    : PlayerUltimateMoveState(parent) {}

void PlayerUltimateMoveS3State::LoadData() {
    const CharacterInfo* level = fighter().currentPowerData();
    stateData = level ? &level->ultimateMoveS3Data : nullptr;
    if (!stateData) return;
    // The whole ring is out at once.
    Preload(stateData->projectile.templatePath, stateData->numProjectile, stateData->numProjectile);
    Preload(stateData->chargeAuraTemplate.templatePath, kEffectPreload, kEffectLimit);
}

bool PlayerUltimateMoveS3State::CanEnterState() {
    return stateData && fighter().KI() >= stateData->kiCost;
}

void PlayerUltimateMoveS3State::EnterState() {
    if (!stateData) return;
    EnterCommon(stateData->kiCost, stateData->animationName);
    isSpawnProjectile = false;
    superSkill = nullptr;
    chargeAura = ShowChargeAura(stateData->chargeAuraTemplate);
}

void PlayerUltimateMoveS3State::FireRing() {
    const Projectile& p = stateData->projectile;
    BaseCharacter& f = fighter();
    isSpawnProjectile = true;
    f.PlaySound(SoundIndex::FINAL_SKILL_LAUNCH);
    // Cleared before the first blast exists, so contacts counted earlier do not use up this ring's
    // hits.
    f.S3UltimateHitCounter = 0;
    const int32_t count = stateData->numProjectile;
    const bx::Vec3 centre = f.CalculatorSpawnPosition({0, 0, 0});
    for (int32_t i = 0; i < count; ++i) {
        // Equal steps from the opponent's direction: 8 blasts stand 45 degrees apart, at 0, 45, 90
        // and so on up to 315. A count of 0 skips the loop, so nothing is divided by zero.
        const float degrees = static_cast<float>(i) * 360.0f / static_cast<float>(count);
        // Normalised again so that rounding in the rotation does not alter the start radius.
        const bx::Vec2 d = bx::Rotate(atkDirection.xy(), degrees).Normalized();
        const bx::Vec3 dir{d.x, d.y, 0};
        // The same vector gives both the place and the heading, which is what makes each blast fly
        // straight outward.
        bx::GameObject* shot = SpawnAt(p.templatePath, centre + dir * kRingRadius, dir);
        if (BaseSkill* skill = SkillOf(shot, p.templatePath, "ultimateMoveS3Data")) {
            skill->StartSkill(&f);
            skill->SetHitData(HitDataIndexName::ULTIMATE_MOVE_0, 1.0f / static_cast<float>(count));
            skill->IsS3Skill = true;  // after the start, which clears it
            superSkill = skill;
        }
    }
    ShakeLaunch();
}

void PlayerUltimateMoveS3State::ExcuseState() {
    if (!stateData) return;
    ChargePhaseStep(stateData->chargeEnergyTime);
    if (!isSpawnProjectile && _runStateTime > stateData->projectile.timeCreate) FireRing();
    _runStateTime += dt();
}

void PlayerUltimateMoveS3State::ReloadState(ReloadStateParam* /*reloadData*/) {
    BackToIdle();
}

void PlayerUltimateMoveS3State::CheckNextState() {
    const float endTime = stateData ? stateData->endTime : 0.0f;
    if (_runStateTime > endTime) BackToIdle();
}

void PlayerUltimateMoveS3State::ExitState() {
    BaseCharacter& f = fighter();
    f.canBeDashAtk = false;
    f.S3UltimateHitCounter = 0;
    // Needed on every exit, as a hit can end the state before the ring is fired.
    Despawn(chargeAura);
    chargeAura = nullptr;
    StopVibration();
}
