#pragma once
// What the training ground's partner does on its own, as a control source that reads the
// partner's state each frame (from the frame before, as a player's eyes would) and answers with
// its controls:
//   stand                 nothing pressed
//   guard all             BLOCK held for good
//   guard after first hit the first hit lands; BLOCK is then held from the next until the partner
//                         has been free (out of its hit reactions, nothing new reaching it) a while
//   counter after guard   BLOCK held; once a guarded hit's guard stun is over, the counter move
//                         (BLOCK let go, the KI charge, BLOCK pressed in it), then the guard again
//   ki shot on wake-up    a ki blast as the partner gets up from a knock-down
//   computer              the computer's AI fights (its own fighter; this source stays silent)
//   recorded              a recorded slot plays (the playback's source; this one stays silent)
//
//   PartnerOptions options;  options.fighter = partner;  input.AddSource(&options);
//   options.Set(PartnerOption::GuardAfterFirstHit);
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/input/InputTypes.h"

class BaseCharacter;

enum class PartnerOption : uint8_t {
    Stand,
    GuardAll,
    GuardAfterFirstHit,
    CounterAfterGuard,
    KiOnWakeUp,
    Computer,
    Recorded,
    Count,
};

// "stand", "guard", "guard-after-hit", "counter", "ki-wakeup", "ai", "recorded" (command line).
std::string_view PartnerOptionName(PartnerOption option);
std::optional<PartnerOption> FindPartnerOption(std::string_view name);
// The overlay's words: "STAND", "GUARD ALL", "GUARD AFTER HIT", ...
std::string_view PartnerOptionLabel(PartnerOption option);

class PartnerOptions : public bx::InputSource {
public:
    // Frames the partner must be free before it drops the guard again (guard after first hit).
    static constexpr int kGuardLingerFrames = 30;
    // Frames a guarded hit holds the guard before the partner may act (this game's guard has no
    // stun of its own, so the counter waits this long after the last guarded hit).
    static constexpr int kGuardStunFrames = 12;

    BaseCharacter* fighter = nullptr;  // the partner it watches

    // Switches the behaviour and forgets what the last one was doing.
    void Set(PartnerOption option);
    PartnerOption option() const { return option_; }
    // Back to the start of the behaviour (after an instant reset).
    void Restart() { Set(option_); }

    void Poll(bx::InputFrame& frame) override;

private:
    enum class Counter : uint8_t { Guarding, Stunned, LetGo, Charge, Strike, Striking };

    void GuardAfterFirstHit(bx::InputFrame& frame, bool newHit);
    void CounterAfterGuard(bx::InputFrame& frame, bool newHit);
    void KiOnWakeUp(bx::InputFrame& frame);

    PartnerOption option_ = PartnerOption::Stand;
    int32_t seenHits_ = 0;
    bool armed_ = false;
    int freeFrames_ = 0;
    Counter counter_ = Counter::Guarding;
    int stunLeft_ = 0;
    bool wasDown_ = false;
};
