/*
 * Runs in two phases split by counterActive: a lunge waiting to be struck, then the strike-back
 * that releases shots and effects. EnterState prepares the first, and a null event in ReloadState
 * starts the second and restarts _runStateTime, so the record's times count from entry in one
 * phase and from the strike-back in the other. SpawnDue walks each list with its own saved index,
 * and Spawn places one entry and launches it if it is a projectile.
 */
#include "fighter/states/PlayerCounterState.h"

#include <algorithm>
#include <cmath>

#include "fighter/FighterControl.h"
#include "fighter/movement/FighterMoveController2D.h"
#include "fighter/player/InputManager.h"
#include "fighter/states/PlayerAttackStates.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "skills/effects/FighterEffectSpam.h"
#include "skills/projectiles/BaseSkill.h"

namespace {
using Anim = AnimationIndex::eAnimationIndex;
}  // namespace

const CounterStateData PlayerCounterState::kNoRecord{};

PlayerCounterState::PlayerCounterState(FighterControl* parent)
    : PlayerState(parent, StateID::CounterStateID) {}

void PlayerCounterState::LoadData() {
    FighterControl& fighter = owner();
    const CharacterInfo* level = fighter.currentPowerData();
    // stateData is set before the effect spawner is checked, so a fighter without one still has a
    // record to run on.
    stateData = level ? &level->counterStateData : &kNoRecord;
    FighterEffectSpam* fx = fighter.effectSpam;
    if (!fx) return;
    for (const Projectile& shot : stateData->projectile) {
        if (!shot.templatePath.empty()) fx->AddNewTemplate(shot.templatePath, kSpawnPreload, kSpawnLimit);
    }
    for (const ParticleEffect& effect : stateData->particleFx) {
        if (!effect.templatePath.empty()) fx->AddNewTemplate(effect.templatePath, kSpawnPreload, kSpawnLimit);
    }
}

void PlayerCounterState::EnterState() {
    FighterControl& fighter = owner();
    if (!stateData) LoadData();
    // Stays set for the whole state, strike-back included, until ExitState clears it.
    fighter.canCounterAtk = true;
    // The stance is itself an attack: its "Hit" selects COUNTER_ATK.
    PlayAnimation(Anim::COUNTER_PREPARE);
    SetAfterimageTrail(fighter, true);
    PlaySound(SoundIndex::COUNTER);
    _runStateTime = 0;
    counterActive = false;
    spawnProjectileIndex = 0;
    spawnFXIndex = 0;
    _counterSpeed = stateData->spd;
    _counterDirection = fighter.GetAtkDirection().xy();
}

void PlayerCounterState::ReloadState(ReloadStateParam* reloadData) {
    if (reloadData) return;
    // Restarting the clock makes timeCreate and counterTime count from this moment. The spawn
    // indices are left alone, so a second null event in the same visit does not release earlier
    // entries again.
    _runStateTime = 0;
    counterActive = true;
    PlayAnimation(Anim::COUNTER);
    SetAfterimageTrail(owner(), false);
    owner().ForceFacingEnemy();
}

void PlayerCounterState::ExcuseState() {
    FighterControl& fighter = owner();
    const float step = dt();
    if (!counterActive) {
        if (_runStateTime >= stateData->moveTime) {
            SetAfterimageTrail(fighter, false);
        } else {
            if (fighter.moveHandler) fighter.moveHandler->moveATK(_counterDirection * (_counterSpeed * step));
            // The record's friction is a per-frame multiplier.
            _counterSpeed *= stateData->friction;
        }
    } else {
        // Entries are compared with the time before this frame's step is added, so one with
        // timeCreate 0 comes out on the second frame after the strike-back, not the first.
        SpawnDue(stateData->projectile, spawnProjectileIndex, /*isProjectile=*/true);
        SpawnDue(stateData->particleFx, spawnFXIndex, /*isProjectile=*/false);
    }
    _runStateTime += step;
}

template <class TEntry>
void PlayerCounterState::SpawnDue(const std::vector<TEntry>& entries, int& next, bool isProjectile) {
    // Several entries may come out in one frame. With times 0.1, 0.5 and 0.2, only the first is
    // out at 0.3; the third waits behind the second, and both follow once the clock passes 0.5.
    while (next < static_cast<int>(entries.size())) {
        const TEntry& entry = entries[static_cast<size_t>(next)];
        if (!(entry.timeCreate < _runStateTime)) return;
        // The entry counts as released whether or not Spawn manages to make it, so a failing
        // template is not retried each frame.
        ++next;
        Spawn(entry.templatePath, entry.offset, isProjectile);
    }
}

void PlayerCounterState::Spawn(const std::string& templatePath, bx::Vec3 offset, bool isProjectile) {
    FighterControl& fighter = owner();
    FighterEffectSpam* fx = fighter.effectSpam;
    if (!fx || templatePath.empty()) return;
    bx::GameObject* instance = fx->SpawnTemplateAt(templatePath, fighter.CalculatorSpawnPosition(offset));
    if (!instance) return;  // the pool logged why
    instance->SetRotation(bx::AngleOf(fighter.GetAtkDirection().xy()));
    // An effect needs only position and rotation; a projectile must also be started with its
    // owner.
    if (!isProjectile) return;
    if (auto* skill = instance->GetComponent<BaseSkill>()) {
        skill->StartSkill(&fighter);
        return;
    }
    // Content fault: a shot that cannot fly would only hang in the air; it goes back at once.
    fx->DespawnTemplate(instance);
    // The list lives as long as the state object and is not cleared on entry, so each faulty
    // template is logged once, not at every counter.
    if (std::find(reportedNoSkill_.begin(), reportedNoSkill_.end(), templatePath) != reportedNoSkill_.end())
        return;
    reportedNoSkill_.push_back(templatePath);
    static auto& log = bx::log::Get("data");
    log.error(
        "{}: CharacterInfo.counterStateData.projectile: template '{}' has no BaseSkill; the counter shot "
        "is not fired",
        fighter.currentPowerData() ? fighter.currentPowerData()->fighterName : fighter.gameObject().name(),
        templatePath);
}

void PlayerCounterState::CheckNextState() {
    FighterControl& fighter = owner();
    if (!counterActive && _runStateTime > stateData->endTime) {
        return SwitchTo(input().blockHold ? fighter.blockState.get() : fighter.idleState.get());
    }
    // Leaving here also cuts off the lists: with counterTime 0.5, an entry authored at 0.8 is
    // never released.
    if (counterActive && _runStateTime > stateData->counterTime) SwitchTo(fighter.idleState.get());
}

void PlayerCounterState::ExitState() {
    // Cleared on every exit, so that a fighter who has left the stance no longer counts as
    // countering.
    owner().canCounterAtk = false;
    SetAfterimageTrail(owner(), false);
}
