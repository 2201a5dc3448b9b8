/*
 * Drives a beam through two separate moments, its appearance and its start, and decides at exit
 * who looks after it. ExcuseState calls ShowBeam once, then StartBeam once the clock passes
 * timeCreate; the flags isSpawnProjectile and mIsStartSkill record how far the visit got.
 * ExitState reads both flags to choose between returning the beam to the pool, sending it off, and
 * leaving it to end by itself. Reports and the contest go through the base class's BeamReport and
 * StruggleStep.
 */
#include "fighter/states/PlayerUltimateMoveS1State.h"

#include "fighter/BaseCharacter.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/pool/Pools.h"
#include "skills/hit/ReloadStateParam.h"
#include "skills/projectiles/BaseSkill.h"

PlayerUltimateMoveS1State::PlayerUltimateMoveS1State(FighterControl* parent)
    : PlayerUltimateMoveState(parent) {}

void PlayerUltimateMoveS1State::LoadData() {
    const CharacterInfo* level = fighter().currentPowerData();
    stateData = level ? &level->ultimateMoveS1Data : nullptr;
    if (stateData) Preload(stateData->projectile.templatePath, kBeamPreload, kBeamPreload);
}

bool PlayerUltimateMoveS1State::CanEnterState() {
    return stateData && fighter().KI() >= stateData->kiCost;
}

void PlayerUltimateMoveS1State::EnterState() {
    if (!stateData) return;
    EnterCommon(stateData->kiCost, stateData->animationName);
    isSpawnProjectile = false;
    hitUltimateMove = false;
    mIsStartSkill = false;
    superSkill = nullptr;
    beam = nullptr;
}

void PlayerUltimateMoveS1State::ShowBeam() {
    const Projectile& p = stateData->projectile;
    BaseCharacter& f = fighter();
    // Set before the spawn, so a template that yields no beam is not tried again on the next
    // frame.
    isSpawnProjectile = true;
    f.PlaySound(SoundIndex::FINAL_SKILL_LAUNCH);
    const bx::Vec3 at = f.CalculatorSpawnPosition(p.offset);
    // Aimed from the hands at the opponent's body, not along the fighters' centres.
    bx::Vec3 aim = f._oppenent ? f._oppenent->gameObject().position() - at : atkDirection;
    // With the opponent exactly at the spawn point the aim has no length to divide by, so
    // atkDirection stands in.
    aim = aim.Length() > 0 ? aim * (1.0f / aim.Length()) : atkDirection;
    beam = SpawnAt(p.templatePath, at, aim);
    superSkill = SkillOf(beam, p.templatePath, "ultimateMoveS1Data");
    // SkillOf has already given an instance without a skill back to the pool, so the pointer must
    // not be kept.
    if (!superSkill) beam = nullptr;
    ShakeLaunch();
}

void PlayerUltimateMoveS1State::StartBeam() {
    mIsStartSkill = true;
    if (superSkill) superSkill->StartSkill(&fighter());
}

// Needs a non-null beam, which ExitState checks before calling. The earlier beam is called back
// first, then this one is started and released, and its handle is remembered for next time.
void PlayerUltimateMoveS1State::SendOff() {
    bx::World& world = fighter().world();
    if (bx::GameObject* earlier = world.Resolve(flownOn_)) {
        const auto* member = earlier->GetComponent<bx::PoolMember>();
        // Pooled objects are reused, so the handle may lead to an object taken again since, even
        // this visit's own beam. Only an equal take count shows that it is still the beam sent off
        // before.
        if (member && !member->inPool && member->takes == flownOnTake_) Despawn(earlier);
    }
    StartBeam();
    if (superSkill) superSkill->FlyOnAlone();
    const auto* member = beam->GetComponent<bx::PoolMember>();
    flownOn_ = beam->handle();
    flownOnTake_ = member ? member->takes : 0;
}

void PlayerUltimateMoveS1State::ExcuseState() {
    if (!stateData) return;
    ChargePhaseStep(stateData->chargeEnergyTime);
    if (!isSpawnProjectile) ShowBeam();
    if (!mIsStartSkill && _runStateTime > stateData->projectile.timeCreate) StartBeam();
    StruggleStep(stateData->pushSpeed);
    _runStateTime += dt();
}

void PlayerUltimateMoveS1State::ReloadState(ReloadStateParam* reloadData) {
    if (auto* report = dynamic_cast<SuperSkillReloadParam*>(reloadData)) BeamReport(*report);
}

void PlayerUltimateMoveS1State::CheckNextState() {
    const float endTime = stateData ? stateData->endTime : 0.0f;
    // A lock replaces endTime with the contest's own limit, so a contest may outlast the record's
    // time.
    if (hitUltimateMove ? StruggleOver() : _runStateTime > endTime) BackToIdle();
}

void PlayerUltimateMoveS1State::ExitState() {
    BaseCharacter& f = fighter();
    f.canBeDashAtk = false;
    if (isSpawnProjectile && !mIsStartSkill && beam) {
        // HP below 1: the hit that cut the move short killed the fighter, and a fallen fighter
        // fires nothing (its death reaches this exit before it is marked dead).
        if (f.isDead() || f.HP() < 1) {
            Despawn(beam);
        } else {
            SendOff();  // an interrupted charged beam still fires, and flies on by itself
        }
    } else if (beam && stateData && !stateData->projectile.isAutoDestroy) {
        // A started beam marked isAutoDestroy is left out, and only the pointer to it is dropped
        // below.
        Despawn(beam);
    }
    beam = nullptr;
    if (hitUltimateMove) ShowPushButton(false);
    hitUltimateMove = false;
    StopVibration();
}
