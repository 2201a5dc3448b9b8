/*
 * Turns per-frame samples of two fighters into frame kinds and into the numbers of the player's
 * last move. FrameDataMeter::Push feeds one MoveClock per fighter, then uses their ended and
 * canAct answers to tie a contact to its move and settle the advantage. Frames are counted by
 * calls, so it needs exactly one Push per fight frame.
 */
#include "match/training/FrameData.h"

const char* FrameKindName(FrameKind kind) {
    switch (kind) {
        case FrameKind::Startup:
            return "start-up";
        case FrameKind::Active:
            return "active";
        case FrameKind::Recovery:
            return "recovery";
        case FrameKind::HitStun:
            return "hit stun";
        case FrameKind::GuardStun:
            return "guard stun";
        default:
            return "free";
    }
}

// Closes the move from the counters, so it must run before Push clears them for the next one.
void MoveClock::Finish() {
    MoveFrameData d;
    d.valid = true;
    d.total = frame_;
    d.hasBox = firstLive_ > 0;
    if (d.hasBox) {
        d.startup = firstLive_;
        d.active = lastLive_ - firstLive_ + 1;
        d.recovery = frame_ - lastLive_;
    } else {
        d.recovery = frame_;  // no live frame: the whole move counts as recovery (a ki blast)
    }
    finished_ = d;
    ended_ = true;
    inMove_ = false;
}

FrameKind MoveClock::Push(const FrameSample& s) {
    ended_ = false;
    const bool starts = s.attacking && (s.newMove || !inMove_);
    if (inMove_ && (!s.attacking || starts)) Finish();
    // While attacking, only the first frame of a new move counts as able to act, since starting it
    // shows the fighter was free.
    canAct_ = !s.attacking ? !s.hitStun && !s.guarded : starts;
    if (starts) {
        inMove_ = true;
        frame_ = 0;
        firstLive_ = lastLive_ = 0;
    }
    if (s.hitStun || s.struck) {
        if (inMove_) Finish();  // knocked out of its move
        canAct_ = false;
        return FrameKind::HitStun;
    }
    if (s.guarded) return FrameKind::GuardStun;
    if (!inMove_) return FrameKind::Free;
    ++frame_;
    if (s.boxLive) {
        if (firstLive_ == 0) firstLive_ = frame_;
        lastLive_ = frame_;
        return FrameKind::Active;
    }
    // A gap between live frames reads as recovery here, though Finish counts it as active: live on
    // 6 and 9 gives active 4.
    return firstLive_ == 0 ? FrameKind::Startup : FrameKind::Recovery;
}

void FrameDataMeter::Reset() {
    *this = FrameDataMeter{};
}

void FrameDataMeter::Push(const FrameSample& player, const FrameSample& partner) {
    // Signed, because the advantage can be negative and -1 marks an unknown frame.
    const int64_t now = static_cast<int64_t>(frame_);
    MoveClock& attacker = clocks_[kPlayer];
    MoveClock& defender = clocks_[kPartner];
    kinds_[kPlayer] = attacker.Push(player);
    kinds_[kPartner] = defender.Push(partner);

    if (partner.struck || partner.guarded) {
        // A contact: of the move in flight, or of one that already ended (a shot still flying).
        if (attacker.inMove() && !attacker.ended()) contact_ = partner.struck ? Contact::Hit : Contact::Guard;
        pending_ = false;  // an earlier move's partner never got to act: no advantage for it
        // Forgets the old time, so the first frame the partner can act after this contact is
        // recorded.
        partnerActs_ = -1;
    } else if (partnerActs_ < 0 && defender.canAct()) {
        partnerActs_ = now;
    }
    if (attacker.ended()) {
        last_ = attacker.finished();
        ++moves_;
        changedAt_ = frame_;
        const bool knockedOut = player.hitStun || player.struck;
        // A move that missed, or that was cut short by a hit, gets no advantage.
        pending_ = contact_ != Contact::None && !knockedOut;
        pendingContact_ = contact_;
        attackerActs_ = now;
        contact_ = Contact::None;
        // A move that starts on this frame may already be in contact.
        if (attacker.inMove() && (partner.struck || partner.guarded))
            contact_ = partner.struck ? Contact::Hit : Contact::Guard;
    }
    if (pending_ && partnerActs_ >= 0) {
        // Partner free at frame 43 and attacker at 40 gives +3; partner at 37 gives -3.
        const int advantage = static_cast<int>(partnerActs_ - attackerActs_);
        if (pendingContact_ == Contact::Hit) {
            last_.hasOnHit = true;
            last_.onHit = advantage;
        } else {
            last_.hasOnGuard = true;
            last_.onGuard = advantage;
        }
        pending_ = false;
        changedAt_ = frame_;
    }
    ++frame_;
}
