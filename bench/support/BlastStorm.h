#pragma once
// The load the busy-fight benchmarks add to a fight: kLiveBlasts ki blasts kept in the air between
// the two fighters (the ones that strike, meet or leave the stage are replaced from the pool,
// from both sides in turn, flying across above the fighters), and the peaks of effects such a
// fight reaches made ahead: an impact flash for each blast that may strike at once, the charge and
// ultimate auras of two fighters overlapping as they fade, the trails of a fighter that walks in
// and out all the time. A match makes fewer ahead and its pool grows the few times a fight first
// reaches such a peak; in a benchmark the peaks come later than any warm-up, so they are made ahead.
#include <array>
#include <cstdint>

#include "platform/core/Handle.h"

namespace bx {
class World;
}
class BaseCharacter;

class BlastStorm {
public:
    static constexpr int kLiveBlasts = 20;
    static constexpr const char* kBlastTemplate = "Skills/Projectiles/KiBlast";

    // Registers the blast with both fighters' effect spawners and makes the peaks ahead.
    void Prepare(bx::World& world, BaseCharacter& first, BaseCharacter& second);
    // Tops the air up to kLiveBlasts.
    void TopUp();

private:
    void MakeAheadForTheLoad(BaseCharacter& f);

    bx::World* world_ = nullptr;
    BaseCharacter* fighters_[2] = {nullptr, nullptr};
    std::array<bx::ObjectHandle, kLiveBlasts> blasts_{};
    uint64_t next_ = 0;
};
