/*
 * Moves through a wait, then active charging, then rest at full KI, tracked by waitTime,
 * isActiveCharge and isMaxKi. EnterState picks the starting point from the KI and the power level,
 * ExcuseState advances it, and CheckNextState lets waitTime hold the fighter in place after CHARGE
 * is released. A transformation uses the same wait, so charging follows it if the fighter stays in
 * the state.
 */
#include "fighter/states/PlayerChargeEnergyState.h"

#include "fighter/FighterControl.h"
#include "fighter/movement/FighterMoveController2D.h"
#include "fighter/player/InputManager.h"
#include "skills/camera/CameraControl.h"
#include "skills/effects/FighterEffectSpam.h"

namespace {
using Anim = AnimationIndex::eAnimationIndex;
}  // namespace

PlayerChargeEnergyState::PlayerChargeEnergyState(FighterControl* parent)
    : PlayerState(parent, StateID::ChargeEnergyStateID) {}

void PlayerChargeEnergyState::EnterState() {
    FighterControl& fighter = owner();
    const CharacterInfo* level = fighter.currentPowerData();
    isMaxKi = false;
    isActiveCharge = false;
    if (!level) {
        // Without a level there is nothing to charge; these values keep ExcuseState idle and let
        // the state end once CHARGE is released.
        isMaxKi = true;
        waitTime = -1;
        return;
    }
    if (fighter.KI() < level->maxKI) {
        PlayAnimation(Anim::CHARGE);
        waitTime = level->chargeEnergyData.waitTime;
    } else if (fighter.isMaxPowerLevel()) {
        isMaxKi = true;
        // Nothing is pending, so letting go of CHARGE returns to idle at once.
        waitTime = -1;
        PlayAnimation(Anim::IDLE);
    } else {
        // Transforming happens only on entry, so KI that fills up while CHARGE stays held does not
        // trigger it. From 100 KI, 50 are left when PowerUpLevel runs.
        fighter.SetKI(fighter.KI() - kTransformKiCost);
        fighter.PowerUpLevel();
        // Read again after the power-up, because level still points at the previous level's
        // record.
        const CharacterInfo& next = *fighter.currentPowerData();
        if (fighter.effectSpam) fighter.effectSpam->ShowAuraTranform(true, next.kiColor);
        PlayAnimation(Anim::TRANSFORM);
        PlaySound(SoundIndex::TRANSFORM);
        waitTime = next.chargeEnergyData.tranformTime;
    }
}

// Needs a current power level, as it reads kiColor unchecked; ExcuseState calls it only after
// testing for one.
void PlayerChargeEnergyState::StartCharging() {
    FighterControl& fighter = owner();
    isActiveCharge = true;
    if (CameraControl* cam = camera()) cam->ShakeShort();
    PlayAnimation(Anim::CHARGE);
    if (FighterEffectSpam* fx = fighter.effectSpam) {
        fx->ShowAuraTranform(false, bx::Color::White());
        const bool grounded = fighter.moveHandler ? fighter.moveHandler->isGrounded() : true;
        fx->ShowAura(true, grounded, fighter.currentPowerData()->kiColor);
    }
}

void PlayerChargeEnergyState::ExcuseState() {
    FighterControl& fighter = owner();
    const CharacterInfo* level = fighter.currentPowerData();
    if (isMaxKi || !level) {
        // Standing at full KI: nothing but the facing.
    } else if (!isActiveCharge) {
        // The test comes before the subtraction: a wait of 0.1 with 0.06 s frames goes to 0.04,
        // then -0.02, and charging starts on the third frame. It runs once, since isActiveCharge
        // closes this branch.
        if (waitTime < 0) StartCharging();
        waitTime -= dt();
    } else if (fighter.KI() < level->maxKI) {
        // May end slightly above the maximum; the full-KI effect shows it either way.
        fighter.SetKI(fighter.KI() + level->chargeEnergyData.recoverySpd * dt());
    } else {
        isMaxKi = true;
        if (fighter.effectSpam) fighter.effectSpam->ShowAura(false, true, bx::Color::White());
        PlayAnimation(Anim::IDLE);
    }
    fighter.UpdateFacingEnemy();
}

void PlayerChargeEnergyState::CheckNextState() {
    FighterControl& fighter = owner();
    const InputManager& in = input();
    if (in.blockPress) return SwitchTo(fighter.counterState.get());
    // The return ends the check even if the ultimate move is refused, so ATK pressed in the same
    // frame is not looked at.
    if (in.ki) return SwitchIfAllowed(fighter.ultimateMoveState.get());
    if (in.attack) return SwitchTo(fighter.superMoveState.get());
    if (in.charge) return;
    // A start-up or transformation still running keeps the state after CHARGE is let go.
    if (waitTime >= 0) return;
    SwitchTo(fighter.idleState.get());
}

void PlayerChargeEnergyState::ExitState() {
    if (FighterEffectSpam* fx = owner().effectSpam) {
        fx->ShowAuraTranform(false, bx::Color::White());
        fx->ShowAura(false, true, bx::Color::White());
    }
}
