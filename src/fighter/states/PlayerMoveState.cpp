/*
 * Turns the steering from MoveInput into an eased velocity, passes the step to the move controller
 * and takes back the velocity it reports. Animation and ground effects then follow the steering,
 * not the velocity. CheckNextState reads the input snapshot directly, so overriding MoveInput
 * alone does not change when the state is left.
 */
#include "fighter/states/PlayerMoveState.h"

#include <cmath>

#include "fighter/FighterControl.h"
#include "fighter/movement/FighterMoveController2D.h"
#include "fighter/player/InputManager.h"
#include "skills/effects/FighterEffectSpam.h"

namespace {
using Anim = AnimationIndex::eAnimationIndex;

// Seconds between two ground trails.
constexpr float kForwardTrailInterval = 0.1f;
constexpr float kBackwardTrailInterval = 0.2f;

// Without the clamp a long frame would overshoot the target: at factor 20, any frame above 0.05 s
// gives t over 1.
float EaseToward(float from, float to, float t) {
    return bx::Lerp(from, to, bx::Clamp01(t));
}
}  // namespace

PlayerMoveState::PlayerMoveState(FighterControl* parent) : PlayerState(parent, StateID::MoveStateID) {}

void PlayerMoveState::LoadData() {
    // Without a level record the previous moveSpeed stays in force.
    if (const CharacterInfo* level = owner().currentPowerData()) moveSpeed = level->moveSpd;
}

void PlayerMoveState::EnterState() {
    // Starting from the controller's velocity carries the motion over from the state before.
    _velocity = owner().moveHandler ? owner().moveHandler->velocity : bx::Vec2{};
}

bx::Vec2 PlayerMoveState::MoveInput() const {
    return {input().moveX, input().moveY};
}

void PlayerMoveState::ExcuseState() {
    FighterControl& fighter = owner();
    const bx::Vec2 in = MoveInput();
    const float frame = dt();
    // At 1/60 s and factor 20 a third of the gap closes each frame: toward 300 the speed goes 0,
    // 100, about 167.
    const float ease = frame * smoothedMovementFactor;

    _velocity.x = EaseToward(_velocity.x, in.x * moveSpeed.x, ease);
    const bx::Vec3 toOpponent = fighter.GetOpDirection();
    const bool towardOpponentHeight = (in.y > 0 && toOpponent.y > 0) || (in.y < 0 && toOpponent.y < 0);
    const float targetY = in.y * (moveSpeed.y + (towardOpponentHeight ? kTowardOpponentBonusY : 0.0f));
    _velocity.y = EaseToward(_velocity.y, targetY, ease);

    if (FighterMoveController2D* mover = fighter.moveHandler) {
        mover->move(_velocity * frame);
        // A move clipped by the stage loses its speed.
        _velocity = mover->velocity;
    }
    fighter.UpdateFacingEnemy();
    UpdateAnimation();
}

void PlayerMoveState::UpdateAnimation() {
    FighterControl& fighter = owner();
    const bx::Vec2 in = MoveInput();
    const FighterMoveController2D* mover = fighter.moveHandler;
    const bool grounded = mover ? mover->isGrounded() : true;
    FighterEffectSpam* fx = fighter.effectSpam;

    // A diagonal tie falls to the horizontal branch. With no steering neither branch applies and
    // the running animation stays.
    if (std::fabs(in.x) < std::fabs(in.y)) {
        if (in.y > 0) {
            PlayAnimation(Anim::MOVE_UP);
        } else {
            PlayAnimation(grounded ? Anim::IDLE : Anim::MOVE_DOWN);
        }
    } else if (in.x != 0) {
        // Comparing the two signs covers both sides: steering left while facing left is also
        // forward.
        const bool forward = (in.x > 0) == fighter.isFacingRight;
        PlayAnimation(forward ? Anim::MOVE_FORWARD : Anim::MOVE_BACK);
        // timeSpamFX has to be below zero, not just at it, so the initial 0 delays the first trail
        // by a frame.
        if (grounded && timeSpamFX < 0) {
            if (forward) {
                if (fx) fx->SpawnMoveFX(!fighter.isFacingRight);
                timeSpamFX = kForwardTrailInterval;
            } else {
                if (fx) fx->SpawnSmokeFX();
                timeSpamFX = kBackwardTrailInterval;
            }
        }
    }
    if (mover && mover->becameGroundedThisFrame() && fx) fx->SpawnJumpFX();
    // Counts down in the air as well and stops once below zero, so a trail is ready on landing if
    // its interval has run out.
    if (timeSpamFX >= 0) timeSpamFX -= dt();
}

void PlayerMoveState::CheckNextState() {
    FighterControl& fighter = owner();
    const InputManager& in = input();
    if (in.blockHold) return SwitchTo(fighter.blockState.get());
    if (in.charge) return SwitchTo(fighter.chargeEnergyState.get());
    if (in.ki) return SwitchIfAllowed(fighter.normalMoveState.get());
    if (in.attack) return SwitchTo(fighter.atkComboState[0].get());
    if (in.teleport) return SwitchIfAllowed(fighter.dashState.get());
    if (in.moveX == 0 && in.moveY == 0) return SwitchTo(fighter.idleState.get());
}
