#pragma once
// The two fighters a replay follows, whether recording or playing back: a pair fixed when it
// begins (the training ground's), or asked for each frame once a match hands over its own lookup
// (a survival newcomer replaces the opponent mid-fight).
#include <functional>
#include <utility>

#include "platform/core/Handle.h"

class BaseCharacter;
namespace bx {
class World;
}

struct ReplayFighters {
    using Lookup = std::function<std::pair<BaseCharacter*, BaseCharacter*>()>;

    bx::ObjectHandle player, opponent;
    Lookup lookup;  // when set, it names the fighters; the handles are not used

    // Follows this pair from now on (either may be null); forgets any lookup.
    void Fix(BaseCharacter* playerFighter, BaseCharacter* opponentFighter);
    // The fighters as they are this frame; null where one is gone.
    std::pair<BaseCharacter*, BaseCharacter*> Find(bx::World& world) const;
};
