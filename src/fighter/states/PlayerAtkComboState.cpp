/*
 * Runs one melee step on a single clock, _runStateTime, measured against the record's moveTime,
 * changeTime and endTime. EnterState resets the clock and picks the animation, ExcuseState moves
 * the fighter and advances the clock, and CheckNextState reads it to chain or finish. ReloadState
 * brings in the result of the strike, which both stops the lunge and decides the KI reward in
 * ExitState.
 */
#include "fighter/states/PlayerAtkComboState.h"

#include <string_view>

#include "fighter/FighterControl.h"
#include "fighter/animation/BonvexAnimator.h"
#include "fighter/movement/FighterMoveController2D.h"
#include "fighter/player/InputManager.h"
#include "fighter/states/PlayerAttackStates.h"
#include "framework/GameConfig.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "skills/hit/ReloadStateParam.h"

namespace {
using Anim = AnimationIndex::eAnimationIndex;

constexpr Anim kStepAnimations[] = {Anim::ATK_COMBO_0, Anim::ATK_COMBO_1, Anim::ATK_COMBO_2};
constexpr int kFinisherVariants = 6;  // step 3 draws 0..5
}  // namespace

const AtkStateData PlayerAtkComboState::kMissingStep{};

PlayerAtkComboState::PlayerAtkComboState(FighterControl* parent, int comboIndex)
    : PlayerState(parent, StateID::AtkComboStateID), _comboIndex(comboIndex) {}

// Points stateData into the fighter's current level instead of copying, so it has to run again
// whenever the level changes. It leaves stateData non-null in every case, which the per-frame
// methods rely on.
void PlayerAtkComboState::LoadData() {
    const CharacterInfo* level = owner().currentPowerData();
    const auto index = static_cast<size_t>(_comboIndex);
    if (level && index < level->atkData.size()) {
        stateData = &level->atkData[index];
        return;
    }
    // The record loader pads the list, so only a hand-made level gets here.
    static auto& log = bx::log::Get("data");
    log.error("{}: CharacterInfo.atkData[{}]: no record for combo step {}; the step ends at once",
              level ? level->fighterName : owner().gameObject().name(), _comboIndex, _comboIndex);
    stateData = &kMissingStep;
}

// Of the six variants, two give ATK_COMBO_3, two ATK_COMBO_4, and one each ATK_COMBO_5 and
// ATK_COMBO_6, so the first two finishers cover more draws.
Anim PlayerAtkComboState::FinisherFor(int variant) {
    if (variant <= 1) return Anim::ATK_COMBO_3;
    if (variant <= 3) return Anim::ATK_COMBO_4;
    if (variant == 4) return Anim::ATK_COMBO_5;
    return Anim::ATK_COMBO_6;
}

void PlayerAtkComboState::EnterState() {
    FighterControl& fighter = owner();
    if (!stateData) LoadData();
    _runStateTime = 0;
    _atkSpeed = stateData->spdMax;
    _atkDirection = fighter.GetAtkDirection().xy();
    // The object is reused for each visit, so a hit from the last one would otherwise block this
    // lunge and earn KI again.
    _isHitOP = _isHitBlock = false;

    Anim index = Anim::ATK_COMBO_0;
    // kStepAnimations holds three entries, so MAX_ATK_COMBO - 1 must not be above 3, or step 3
    // would read past the table.
    if (_comboIndex < GameConfig::MAX_ATK_COMBO - 1) {
        index = kStepAnimations[_comboIndex];
    } else {
        final = fighter.world().random().Range(0, kFinisherVariants);
        index = FinisherFor(final);
    }
    // An empty or missing name plays the index's standard animation.
    const CharacterInfo* level = fighter.currentPowerData();
    const auto slot = static_cast<size_t>(_comboIndex);
    const std::string_view custom =
        level && slot < level->comboAttackList.size() ? std::string_view(level->comboAttackList[slot]) : "";
    if (fighter.animator) fighter.animator->Play(index, custom);

    fighter.UpdateFacingEnemy();
    PlaySound(stateData->atkSound);
}

void PlayerAtkComboState::ReloadState(ReloadStateParam* reloadData) {
    // A null event or one of another type fails the cast and changes nothing; a matching one
    // overwrites both flags, so the latest report counts.
    const auto* hit = dynamic_cast<const AtkReloadParam*>(reloadData);
    if (!hit) return;
    _isHitOP = hit->isHitOP;
    _isHitBlock = hit->isHitBlock;
}

void PlayerAtkComboState::ExcuseState() {
    FighterControl& fighter = owner();
    const float step = dt();
    // A strike that met the opponent (landed or guarded) stops the lunge where it is.
    if (!_isHitOP && !_isHitBlock && _runStateTime < stateData->moveTime) {
        // Friction here is speed lost per second, taken off after the move: at speed 10, friction
        // 20 and a 0.1 s frame, the fighter moves 1 unit and the speed drops to 8.
        if (fighter.moveHandler) fighter.moveHandler->moveATK(_atkDirection * (_atkSpeed * step));
        if (_atkSpeed > 0) {
            _atkSpeed -= stateData->friction * step;
        } else {
            _atkSpeed = 0;
        }
    } else {
        SetAfterimageTrail(fighter, false);
    }
    _runStateTime += step;
}

void PlayerAtkComboState::CheckNextState() {
    FighterControl& fighter = owner();
    const InputManager& in = input();
    // The end is tested before any chaining input. With changeTime 0.2 and endTime 0.5, ATK at 0.3
    // starts the next step, while at 0.51 the fighter goes to idle or move even if ATK is down.
    if (_runStateTime > stateData->endTime) {
        const bool still = in.moveX == 0 && in.moveY == 0;
        return SwitchTo(still ? fighter.idleState.get() : fighter.moveState.get());
    }
    if (_runStateTime <= stateData->changeTime) return;
    if (_comboIndex < GameConfig::MAX_ATK_COMBO - 1) {
        if (in.attack) SwitchTo(fighter.atkComboState[static_cast<size_t>(_comboIndex + 1)].get());
        return;
    }
    // Only the last step gets here; when several inputs are down, guard wins over charge and
    // charge over the ki blast.
    if (in.blockHold) return SwitchTo(fighter.blockState.get());
    if (in.charge) return SwitchTo(fighter.chargeEnergyState.get());
    if (in.ki) return SwitchIfAllowed(fighter.normalMoveState.get());
}

void PlayerAtkComboState::ExitState() {
    FighterControl& fighter = owner();
    const CharacterInfo* level = fighter.currentPowerData();
    const float maxKI = level ? level->maxKI : fighter.maxKI;
    // Not clamped: a step that ends just below the maximum may pass it a little.
    if (_isHitOP && fighter.KI() < maxKI) fighter.SetKI(fighter.KI() + kLandedKi);
    SetAfterimageTrail(fighter, false);
}
