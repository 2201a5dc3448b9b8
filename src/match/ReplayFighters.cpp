/*
 * Remembers two fighters as object handles and turns them back into components on request, giving
 * null for one that no longer resolves, unless a lookup function is set to answer instead.
 */
#include "match/ReplayFighters.h"

#include "fighter/BaseCharacter.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

void ReplayFighters::Fix(BaseCharacter* playerFighter, BaseCharacter* opponentFighter) {
    player = playerFighter ? playerFighter->gameObject().handle() : bx::ObjectHandle{};
    opponent = opponentFighter ? opponentFighter->gameObject().handle() : bx::ObjectHandle{};
    // A lookup left set would win in Find and hide this pair.
    lookup = nullptr;
}

std::pair<BaseCharacter*, BaseCharacter*> ReplayFighters::Find(bx::World& world) const {
    if (lookup) return lookup();
    bx::GameObject* p = world.Resolve(player);
    bx::GameObject* o = world.Resolve(opponent);
    return {p ? p->GetComponent<BaseCharacter>() : nullptr, o ? o->GetComponent<BaseCharacter>() : nullptr};
}
