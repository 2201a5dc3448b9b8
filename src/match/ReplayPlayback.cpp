/*
 * Stands in for the keyboard during a replayed fight: Begin points the fighters' controls at
 * Inputs owned here, and the Input phase updates them, which polls the recorded controls of frame
 * played_. The Late phase then hashes the fighters, compares the result with the recording and
 * moves played_ on. Since played_ changes only in Check, both players' feeds read the same frame
 * within a step. A difference is noted once and playback carries on to the last frame.
 */
#include "match/ReplayPlayback.h"

#include <tuple>

#include "fighter/BaseCharacter.h"
#include "fighter/player/PlayerControl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace {
auto& Log() {
    static auto& log = bx::log::Get("replay");
    return log;
}
}  // namespace

// The Inputs and the second feed hold pointers into this object, so it must stay at its address
// while they are in use.
ReplayPlayback::ReplayPlayback() {
    input_.AddSource(this);
    secondFeed_.owner = this;
    secondInput_.AddSource(&secondFeed_);
}

void ReplayPlayback::Awake() {
    world().AddSystem(this);
}

// The fighters may already be gone, so they are looked up through their handles. A fighter whose
// source is still ours gets it cleared, or it would keep reading an Input that dies with this
// component; a source set by someone else is left alone.
void ReplayPlayback::OnDestroy() {
    world().RemoveSystem(this);
    bx::GameObject* p = world().Resolve(fighters_.player);
    if (auto* player = p ? p->GetComponent<PlayerControl>() : nullptr;
        player && player->inputCtr.source() == &input_)
        player->inputCtr.SetSource(nullptr);
    bx::GameObject* o = world().Resolve(fighters_.opponent);
    if (auto* second = o ? o->GetComponent<PlayerControl>() : nullptr;
        second && second->inputCtr.source() == &secondInput_)
        second->inputCtr.SetSource(nullptr);
}

// All checks come before the player's controls are switched and before begun_ is set, so after a
// failed first call RunPhase does nothing.
bool ReplayPlayback::Begin(const ReplayFile& replay, BaseCharacter* player, BaseCharacter* opponent) {
    auto* fighter = dynamic_cast<PlayerControl*>(player);
    if (!fighter) {
        Log().error("replay: the rebuilt fight has no player fighter to feed");
        return false;
    }
    inputs_ = replay.ExpandInputs();
    // done() counts hashes while RunPhase indexes inputs_ with played_, so the equal lengths are
    // what keep that index in range.
    if (inputs_.size() != replay.hashes.size()) {
        Log().error("replay: its controls last a different number of frames than its hashes");
        return false;
    }
    secondInputs_.clear();
    if (replay.partner == ReplayPartner::SecondPlayer) {
        auto* second = dynamic_cast<PlayerControl*>(opponent);
        secondInputs_ = replay.ExpandInputs(1);
        if (!second || secondInputs_.size() != replay.hashes.size()) {
            Log().error("replay: {}", second
                                          ? "the second player's controls last a different number of frames"
                                          : "the rebuilt fight has no second player fighter to feed");
            secondInputs_.clear();
            return false;
        }
        second->inputCtr.SetSource(&secondInput_);
    }
    hashes_ = replay.hashes;
    end_ = replay.end;
    last_ = ReplayFrameState::Of(player, opponent);
    fighters_.Fix(player, opponent);
    played_ = 0;
    divergedAt_ = 0;
    divergence_.clear();
    begun_ = true;
    fed_ = false;
    // Set after the fighters are built, so random draws made while building them do not shift the
    // fight's own sequence.
    world().random().SetState(replay.random);
    if (!inputs_.empty()) world().SetTimeScale(inputs_[0].timeScale);
    fighter->inputCtr.SetSource(&input_);
    // The controls start holding what the first frame holds, so a button held since before the
    // fight (no press edge in the recording) reads as held, not as a new press.
    if (!inputs_.empty()) {
        // played_ is still 0 here, so this update and the first Input phase both read frame 0;
        // priming_ limits this one to the held buttons.
        priming_ = true;
        input_.Update();
        if (feedsSecondPlayer()) secondInput_.Update();
        priming_ = false;
    }
    return true;
}

void ReplayPlayback::Poll(bx::InputFrame& frame) {
    // Returning without touching the snapshot is how this source presses nothing.
    if (played_ >= inputs_.size()) return;  // past the end: nothing pressed
    Feed(inputs_[played_], priming_, frame);
}

void ReplayPlayback::SecondFeed::Poll(bx::InputFrame& frame) {
    const ReplayPlayback& p = *owner;
    if (p.played_ >= p.secondInputs_.size()) return;
    Feed(p.secondInputs_[p.played_], p.priming_, frame);
}

void ReplayPlayback::Feed(const ReplayInput& in, bool priming, bx::InputFrame& frame) {
    using B = bx::InputButton;
    if (in.buttons & ReplayInput::kCharge) frame.Press(B::CHARGE);
    if (in.buttons & ReplayInput::kBlockHold) frame.Press(B::BLOCK);
    // Taps and axes wait for the real first frame. Tapping during priming would use up an attack
    // recorded on frame 0 before the fight reads it.
    if (priming) return;
    // Presses as taps: a tap reads as pressed this frame whatever was held before.
    if (in.buttons & ReplayInput::kAttack) frame.Tap(B::ATK);
    if (in.buttons & ReplayInput::kBlockPress) frame.Tap(B::BLOCK);
    if (in.buttons & ReplayInput::kKi) frame.Tap(B::KI);
    if (in.buttons & ReplayInput::kTeleport) frame.Tap(B::TELEPORT);
    if (in.buttons & ReplayInput::kScreenTab) frame.Tap(B::SCREEN_TAB);
    frame.SetAxis(bx::InputAxis::Horizontal, in.horizontal);
    frame.SetAxis(bx::InputAxis::Vertical, in.vertical);
}

void ReplayPlayback::RunPhase(bx::FramePhase phase, bx::World& world) {
    if (!begun_ || done()) return;
    if (phase == bx::FramePhase::Input) {
        input_.Update();
        if (feedsSecondPlayer()) secondInput_.Update();
        fed_ = true;
    }
    // When Begin runs in the middle of a step, after its Input phase, that step's Late phase must
    // not be checked: no recorded controls went into it. fed_ stays false until the next Input
    // phase.
    if (phase == bx::FramePhase::Late && fed_) {
        Check();
        // The next frame runs at the time scale it was recorded at (a pause included).
        if (!done()) world.SetTimeScale(inputs_[played_].timeScale);
        if (done() && quitWhenDone) world.RequestQuit();
    }
}

void ReplayPlayback::Check() {
    const auto [player, opponent] = fighters_.Find(world());
    last_ = ReplayFrameState::Of(player, opponent);
    const uint32_t hash = last_.Hash();
    // The index counts from 0 but divergedAt_ from 1, leaving 0 to mean no difference: a first
    // mismatch at index 41 is reported as frame 42.
    const uint32_t frame = played_++;
    if (divergedAt_ == 0 && hash != hashes_[frame]) {
        divergedAt_ = frame + 1;
        divergence_ =
            DescribeHashDifference(hashes_[frame], hash) + " differ; played: " + DescribeFrameState(last_);
    }
    // played_ has already moved on, so done() is true while the last frame is being checked. The
    // full end state is compared only if every hash matched, and a difference is then put down to
    // the last frame: 300 for a replay of 300.
    if (done() && divergedAt_ == 0 && !(last_ == end_)) {
        divergedAt_ = played_;
        divergence_ = DescribeStateDifference(end_, last_);
    }
}
