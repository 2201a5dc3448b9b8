/*
 * Launches one projectile per visit: entry pays the KI and clears the clock and both spawn flags,
 * ExcuseState releases the flash and the projectile once their times have passed, and
 * CheckNextState goes idle after endTime. LoadData has to run first, since it fetches the record
 * and gives the spawner the templates. SpawnProjectile places the instance and hands it to its
 * BaseSkill.
 */
#include "fighter/states/PlayerNormalMoveState.h"

#include <cmath>

#include "fighter/FighterControl.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "skills/effects/FighterEffectSpam.h"
#include "skills/projectiles/BaseSkill.h"

namespace {
using Anim = AnimationIndex::eAnimationIndex;
}  // namespace

PlayerNormalMoveState::PlayerNormalMoveState(FighterControl* parent)
    : PlayerState(parent, StateID::NormalMoveStateID) {}

void PlayerNormalMoveState::LoadData() {
    const CharacterInfo* level = owner().currentPowerData();
    stateData = level ? &level->normalMoveData : nullptr;
    // The record is kept even without a spawner, so the state still runs and costs KI but shows
    // and launches nothing.
    if (!stateData || !owner().effectSpam) return;
    owner().effectSpam->AddNewTemplate(stateData->particleFx.templatePath, kMuzzlePreload, kMuzzleLimit);
    owner().effectSpam->AddNewTemplate(stateData->projectile.templatePath, kProjectilePreload,
                                       kProjectileLimit);
}

bool PlayerNormalMoveState::CanEnterState() {
    return stateData && owner().KI() >= stateData->kiCost;
}

void PlayerNormalMoveState::EnterState() {
    FighterControl& fighter = owner();
    // Paid at entry and not given back: a visit cut short before projectile.timeCreate costs KI
    // without a launch.
    if (stateData) fighter.SetKI(fighter.KI() - stateData->kiCost);
    fighter.ForceFacingEnemy();
    PlaySound(SoundIndex::NORMAL_SKILL);
    PlayAnimation(isLeftHand ? Anim::NORMAL_SKILL_0 : Anim::NORMAL_SKILL_1);
    _runStateTime = 0;
    isSpawnParticle = false;
    isSpawnProjectile = false;
}

void PlayerNormalMoveState::ExcuseState() {
    // Time is added before the tests, so a timeCreate of 0 fires on the first call with a non-zero
    // frame time.
    _runStateTime += dt();
    if (!stateData) return;
    if (!isSpawnParticle && _runStateTime > stateData->particleFx.timeCreate) {
        isSpawnParticle = true;
        SpawnMuzzleFX(stateData->particleFx);
    }
    // Independent of the flash, so one long frame can release both. Position and direction are
    // read now, not at entry, which aims the shot at where the opponent is at launch.
    if (!isSpawnProjectile && _runStateTime > stateData->projectile.timeCreate) {
        isSpawnProjectile = true;
        const Projectile& projectile = stateData->projectile;
        SpawnProjectile(projectile, owner().CalculatorSpawnPosition(projectile.offset),
                        owner().GetOpDirection());
    }
}

void PlayerNormalMoveState::CheckNextState() {
    // Without a record the state ends as soon as some time has passed instead of trapping the
    // fighter.
    const float endTime = stateData ? stateData->endTime : 0.0f;
    if (_runStateTime > endTime) SwitchTo(owner().idleState.get());
}

void PlayerNormalMoveState::ExitState() {
    // Changed on exit so the hand stays the same during a visit; an interrupted visit switches
    // hands too.
    isLeftHand = !isLeftHand;
}

void PlayerNormalMoveState::SpawnMuzzleFX(const ParticleEffect& effect) {
    FighterEffectSpam* fx = owner().effectSpam;
    if (!fx) return;
    bx::GameObject* flash =
        fx->SpawnTemplateAt(effect.templatePath, owner().CalculatorSpawnPosition(effect.offset));
    if (flash) flash->SetRotation(bx::AngleOf(owner().GetOpDirection().xy()));
}

void PlayerNormalMoveState::SpawnProjectile(const Projectile& projectile, bx::Vec3 position,
                                            bx::Vec3 direction) {
    FighterEffectSpam* fx = owner().effectSpam;
    if (!fx) return;
    bx::GameObject* shot = fx->SpawnTemplateAt(projectile.templatePath, position);
    if (!shot) return;
    shot->SetRotation(bx::AngleOf(direction.xy()));
    auto* skill = shot->GetComponent<BaseSkill>();
    if (!skill) {
        // Remembering the path keeps a bad template from logging on every shot; a different bad
        // path is logged again.
        if (warnedTemplate_ != projectile.templatePath) {
            warnedTemplate_ = projectile.templatePath;
            static auto& log = bx::log::Get("data");
            log.error(
                "{}: normalMoveData.projectile '{}' has no ki skill component (KiBlast); nothing is "
                "launched",
                owner().gameObject().name(), projectile.templatePath);
        }
        // With no skill to drive it the instance would be left behind, so it goes back to the
        // spawner.
        fx->DespawnTemplate(shot);
        return;
    }
    skill->StartSkill(&owner());
}
