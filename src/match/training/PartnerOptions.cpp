/*
 * Plays the training partner by writing button presses into its input frame. Set picks a behaviour
 * and clears the progress of the former one; Poll then notices new hits by a change in the
 * fighter's hit count and passes them to the chosen behaviour. The behaviours count in polls, so
 * Poll is meant to run once per frame.
 */
#include "match/training/PartnerOptions.h"

#include <array>

#include "fighter/BaseCharacter.h"

namespace {
struct Names {
    std::string_view name, label;
};
// Entries stand in the order of PartnerOption, because the option's value is the index.
constexpr std::array<Names, size_t(PartnerOption::Count)> kNames{{
    {"stand", "STAND"},
    {"guard", "GUARD ALL"},
    {"guard-after-hit", "GUARD AFTER HIT"},
    {"counter", "COUNTER AFTER GUARD"},
    {"ki-wakeup", "KI SHOT ON WAKE-UP"},
    {"ai", "COMPUTER"},
    {"recorded", "RECORDED"},
}};

bool InHitReaction(StateID id) {
    return id == StateID::HitNormalStateID || id == StateID::HitHardStateID;
}
}  // namespace

std::string_view PartnerOptionName(PartnerOption option) {
    // The remainder keeps an out-of-range value inside the table.
    return kNames[size_t(option) % kNames.size()].name;
}

std::string_view PartnerOptionLabel(PartnerOption option) {
    return kNames[size_t(option) % kNames.size()].label;
}

std::optional<PartnerOption> FindPartnerOption(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i].name == name) return PartnerOption(i);
    return std::nullopt;
}

void PartnerOptions::Set(PartnerOption option) {
    option_ = option;
    // Hits taken before the switch must not look new to the next Poll.
    seenHits_ = fighter ? fighter->lastHitTaken.count : 0;
    armed_ = false;
    freeFrames_ = 0;
    counter_ = Counter::Guarding;
    stunLeft_ = 0;
    wasDown_ = false;
}

void PartnerOptions::Poll(bx::InputFrame& frame) {
    if (!fighter) return;
    const int32_t hits = fighter->lastHitTaken.count;
    const bool newHit = hits != seenHits_;
    // Updated under every option, so each hit is reported once.
    seenHits_ = hits;
    switch (option_) {
        case PartnerOption::GuardAll:
            frame.Press(bx::InputButton::BLOCK);
            break;
        case PartnerOption::GuardAfterFirstHit:
            GuardAfterFirstHit(frame, newHit);
            break;
        case PartnerOption::CounterAfterGuard:
            CounterAfterGuard(frame, newHit);
            break;
        case PartnerOption::KiOnWakeUp:
            KiOnWakeUp(frame);
            break;
        default:
            break;  // stand; the computer and the recording answer from elsewhere
    }
}

// Holds the guard from the poll that sees a hit until the fighter has been out of its hit reaction
// for more than kGuardLingerFrames polls. A guarded hit changes the count too and renews the
// guard.
void PartnerOptions::GuardAfterFirstHit(bx::InputFrame& frame, bool newHit) {
    if (newHit) {
        armed_ = true;
        freeFrames_ = 0;
    } else if (armed_) {
        freeFrames_ = InHitReaction(fighter->stateID()) ? 0 : freeFrames_ + 1;
        if (freeFrames_ > kGuardLingerFrames) armed_ = false;
    }
    if (armed_) frame.Press(bx::InputButton::BLOCK);
}

void PartnerOptions::CounterAfterGuard(bx::InputFrame& frame, bool newHit) {
    const bool guarded = newHit && fighter->lastHitTaken.outcome == BaseCharacter::TakenHit::Outcome::Guarded;
    // Another guarded hit restarts the wait; once the counter has begun, further hits no longer
    // disturb it.
    if (guarded && (counter_ == Counter::Guarding || counter_ == Counter::Stunned)) {
        counter_ = Counter::Stunned;
        stunLeft_ = kGuardStunFrames;
    }
    switch (counter_) {
        case Counter::Guarding:
            frame.Press(bx::InputButton::BLOCK);
            break;
        case Counter::Stunned:
            frame.Press(bx::InputButton::BLOCK);
            // The poll that saw the hit counts as the first, so the guard is held for
            // kGuardStunFrames polls.
            if (--stunLeft_ <= 0) counter_ = Counter::LetGo;
            break;
        case Counter::LetGo:  // out of the guard: the charge starts from standing
            counter_ = Counter::Charge;
            break;
        case Counter::Charge:
            frame.Press(bx::InputButton::CHARGE);
            // Charge gets a poll of its own, so BLOCK arrives while the charge is already held.
            counter_ = Counter::Strike;
            break;
        case Counter::Strike:  // BLOCK pressed in the charge is the counter
            frame.Press(bx::InputButton::CHARGE);
            frame.Tap(bx::InputButton::BLOCK);
            counter_ = Counter::Striking;
            break;
        case Counter::Striking:  // until the counter is over, then the guard again
            if (fighter->stateID() != StateID::CounterStateID) counter_ = Counter::Guarding;
            break;
    }
}

void PartnerOptions::KiOnWakeUp(bx::InputFrame& frame) {
    const StateID id = fighter->stateID();
    const bool down = id == StateID::HitHardStateID;
    // Only the change from down to up fires, giving one tap per knockdown and none for a dead
    // fighter.
    if (wasDown_ && !down && !fighter->isDead()) frame.Tap(bx::InputButton::KI);
    wasDown_ = down;
}
