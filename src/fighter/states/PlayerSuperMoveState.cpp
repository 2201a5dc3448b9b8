/*
 * Runs a two-stage strike on one clock. EnterState starts a dash along a direction sampled once,
 * and ExcuseState moves the fighter until moveTime. A null ReloadState sets _isHitOP and restarts
 * the clock, which stops the movement and makes CheckNextState measure endAtkTime instead of
 * endMoveTime. EnterState must come first, since it makes sure of the record that the later steps
 * read without a check.
 */
#include "fighter/states/PlayerSuperMoveState.h"

#include "fighter/FighterControl.h"
#include "fighter/movement/FighterMoveController2D.h"
#include "fighter/states/PlayerAttackStates.h"
#include "skills/camera/CameraControl.h"

namespace {
using Anim = AnimationIndex::eAnimationIndex;
}  // namespace

const SuperMoveData PlayerSuperMoveState::kNoRecord{};

PlayerSuperMoveState::PlayerSuperMoveState(FighterControl* parent)
    : PlayerState(parent, StateID::SuperMoveStateID) {}

void PlayerSuperMoveState::LoadData() {
    const CharacterInfo* level = owner().currentPowerData();
    stateData = level ? &level->superMoveData : &kNoRecord;
}

void PlayerSuperMoveState::EnterState() {
    FighterControl& fighter = owner();
    // Loads only when no record is held, so after a change of level the old one stays in use until
    // LoadData is called again.
    if (!stateData) LoadData();
    _runStateTime = 0;
    _pushSpeed = stateData->spdMax;
    _atkDirection = fighter.GetAtkDirection().xy();
    _isHitOP = false;
    // The dash's "Hit" selects SUPER_ATK_PUSH.
    PlayAnimation(Anim::SUPER_ATK_DASH);
    SetAfterimageTrail(fighter, true);
    PlaySound(stateData->pushSound);
    if (CameraControl* cam = camera()) cam->ShakeShort();
}

void PlayerSuperMoveState::ReloadState(ReloadStateParam* reloadData) {
    if (reloadData) return;
    _runStateTime = 0;
    _isHitOP = true;
    SetAfterimageTrail(owner(), false);
    // The follow-up's "Hit" selects SUPER_ATK_1.
    PlayAnimation(Anim::SUPER_ATK);
    PlaySound(stateData->atkSound);
}

void PlayerSuperMoveState::ExcuseState() {
    FighterControl& fighter = owner();
    const float step = dt();
    if (!_isHitOP && _runStateTime < stateData->moveTime) {
        if (fighter.moveHandler) fighter.moveHandler->moveATK(_atkDirection * (_pushSpeed * step));
        if (_pushSpeed > 0) {
            // Takes off a share of the current speed, so the dash eases out: speed 20, friction 3
            // and a 0.02 s step lose 1.2, leaving 18.8.
            _pushSpeed -= stateData->friction * _pushSpeed * step;
        } else {
            _pushSpeed = 0;
        }
    } else {
        SetAfterimageTrail(fighter, false);
    }
    _runStateTime += step;
}

void PlayerSuperMoveState::CheckNextState() {
    const float length = _isHitOP ? stateData->endAtkTime : stateData->endMoveTime;
    if (_runStateTime > length) SwitchTo(owner().idleState.get());
}

void PlayerSuperMoveState::ExitState() {
    // Covers an exit in mid-dash, before ReloadState or ExcuseState has turned the trail off.
    SetAfterimageTrail(owner(), false);
}
