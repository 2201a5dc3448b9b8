/*
 * Feeds made-up stick and button input into the shared input while the component is enabled.
 * OnEnable and OnDisable add and remove the source, with added_ keeping the two in balance, and
 * each Poll steers by the current gap between the fighters.
 */
#include "match/MatchAutopilot.h"

#include <cmath>

#include "fighter/BaseCharacter.h"
#include "match/InGameManager.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"

void MatchAutopilot::OnEnable() {
    if (added_) return;
    bx::Input::Shared().AddSource(&source_);
    added_ = true;
}

void MatchAutopilot::OnDisable() {
    if (!added_) return;
    bx::Input::Shared().RemoveSource(&source_);
    added_ = false;
}

void MatchAutopilot::Source::Poll(bx::InputFrame& out) {
    ++frame;
    if (!InGameManager::Exists()) return;
    const InGameManager& match = InGameManager::I();
    if (!match.fighting() || !match.playerP1 || !match.npcP2) return;
    const bx::Vec3 me = match.playerP1->gameObject().position();
    const bx::Vec3 them = match.npcP2->gameObject().position();
    const float dx = them.x - me.x, dy = them.y - me.y;
    const bool close = std::fabs(dx) < kReachX && std::fabs(dy) < kReachY;
    // The stick lets go at 20.8 across and 7 up, inside the 26 by 14 that count as close, so a
    // small drift does not stop the attacks.
    if (std::fabs(dx) > kReachX * 0.8f) out.SetAxis(bx::InputAxis::Horizontal, dx > 0 ? 1.0f : -1.0f);
    if (std::fabs(dy) > kReachY * 0.5f) out.SetAxis(bx::InputAxis::Vertical, dy > 0 ? 1.0f : -1.0f);
    if (close && frame % kAttackEvery == 0) out.Tap(bx::InputButton::ATK);
    if (!close && frame % kBlastEvery == 0) out.Tap(bx::InputButton::KI);
}
