/*
 * Plays the teleport attack against one clock, _runStateTime: KI is paid and the vanish starts at
 * once, the fighter reappears and strikes after waitTime, and changeTime and endTime then decide
 * between a chained teleport and idle. isAtk limits the reappearance to once per teleport. A chain
 * restarts the clock inside the same state, without an exit and entry.
 */
#include "fighter/states/PlayerDashState.h"

#include <cmath>

#include "fighter/FighterControl.h"
#include "fighter/movement/FighterMoveController2D.h"
#include "fighter/player/InputManager.h"
#include "platform/core/GameObject.h"

namespace {
using Anim = AnimationIndex::eAnimationIndex;

// The strike by the side the fighter appears on, offset = fighter - opponent.
Anim StrikeFor(bx::Vec2 offset) {
    // The larger axis picks the strike and a tie counts as vertical: (-30, 10) gives
    // TELEPORT_ATK_FORWARD, (20, -20) gives TELEPORT_ATK_UP.
    if (std::fabs(offset.x) <= std::fabs(offset.y))
        return offset.y <= 0 ? Anim::TELEPORT_ATK_UP : Anim::TELEPORT_ATK_DOWN;
    return offset.x <= 0 ? Anim::TELEPORT_ATK_FORWARD : Anim::TELEPORT_ATK_BACK;
}
}  // namespace

PlayerDashState::PlayerDashState(FighterControl* parent) : PlayerState(parent, StateID::DashStateID) {}

void PlayerDashState::LoadData() {
    const CharacterInfo* level = owner().currentPowerData();
    stateData = level ? &level->dashStateData : nullptr;
}

bool PlayerDashState::CanEnterState() {
    const BaseCharacter* opponent = owner()._oppenent;
    return stateData && opponent && opponent->canBeDashAtk && owner().KI() >= stateData->kiCost;
}

void PlayerDashState::EnterState() {
    BeginTeleport();
}

void PlayerDashState::BeginTeleport() {
    PlayAnimation(Anim::TELEPORT);
    isAtk = false;
    _runStateTime = 0;
    PlaySound(SoundIndex::TELEPORT);
    // The cost is taken without a check here, so CanEnterState must have passed first.
    if (stateData) owner().SetKI(owner().KI() - stateData->kiCost);
}

void PlayerDashState::ExcuseState() {
    // The clock is tested before this frame's time is added, so with waitTime 0 the fighter
    // reappears on the second call at the earliest.
    if (!isAtk && stateData && _runStateTime > stateData->waitTime) Reappear();
    _runStateTime += dt();
}

bx::Vec3 PlayerDashState::LandingPoint(bx::Vec3 opponentPos, bx::Vec2 offset) const {
    const FighterMoveController2D* mover = owner().moveHandler;
    const bx::Vec3 drawn{opponentPos.x + offset.x, opponentPos.y + offset.y, opponentPos.z};
    if (!mover) return drawn;
    // An offset past a wall, the ground or the sky is mirrored to the opponent's other side, so
    // the fighter still lands beside it rather than squeezed against it (or inside it).
    const bx::Vec3 inside = mover->ClampToStage(drawn);
    // Each axis is mirrored by itself. With a limit at x = 1000, an opponent at 900 and an offset
    // of 150, the drawn 1050 is cut to 1000, so the fighter lands at 750.
    if (inside.x != drawn.x) offset.x = -offset.x;
    if (inside.y != drawn.y) offset.y = -offset.y;
    // The mirrored point can leave the stage too when there is little room on both sides, hence
    // the second clamp.
    return mover->ClampToStage({opponentPos.x + offset.x, opponentPos.y + offset.y, opponentPos.z});
}

void PlayerDashState::Reappear() {
    FighterControl& fighter = owner();
    // Set before the opponent test, so a missing opponent does not bring a new attempt every
    // frame.
    isAtk = true;
    if (!fighter._oppenent) return;
    const bx::Vec3 target = fighter._oppenent->gameObject().position();
    const bx::Vec2 offset = fighter.moveHandler ? fighter.moveHandler->CalDashPosition(target.xy())
                                                : bx::Vec2{-FighterMoveController2D::kDashDistance, 0};
    const bx::Vec3 landing = LandingPoint(target, offset);
    fighter.gameObject().SetPosition(landing);
    fighter.UpdateFacingEnemy();
    // The strike's "Hit" event selects the DASH_ATK record.
    PlayAnimation(StrikeFor((landing - target).xy()));
}

void PlayerDashState::CheckNextState() {
    if (!stateData) return SwitchTo(owner().idleState.get());
    if (_runStateTime > stateData->endTime) return SwitchTo(owner().idleState.get());
    // Reached only while endTime has not passed, and CanEnterState asks again for KI and an open
    // opponent because the chain pays the full cost.
    if (_runStateTime > stateData->changeTime && input().teleport && CanEnterState()) BeginTeleport();
}
