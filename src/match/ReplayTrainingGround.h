#pragma once
// Replays of the training ground's fight: its set-up as a replay header, a recorder on it, and the
// sandbox settings that build the same fight again from a replay. A partner playing a control
// script file is not recorded (the file is not part of the replay).
//
//   if (auto* recorder = ReplayTrainingGround::Record(world, sandbox, settings, seed)) ...
#include <cstdint>

#include "match/FighterSandbox.h"
#include "match/ReplayFile.h"

class ReplayRecorder;
class ReplayPlayback;
namespace bx {
class World;
}

namespace ReplayTrainingGround {

// False when the fight cannot be replayed (a scripted partner; the sandbox not built).
bool Header(const FighterSandbox& sandbox, const SandboxSettings& settings, uint64_t seed, ReplayFile& out);
// Starts recording the sandbox's fight (built with settings in a world of that seed); null when
// it cannot be replayed (logged at info).
ReplayRecorder* Record(FighterSandbox& sandbox, const SandboxSettings& settings, uint64_t seed);
// The settings that build the recorded fight again.
SandboxSettings Settings(const ReplayFile& replay);
// Builds the recorded fight into sandbox (world: seeded with the replay's seed, nothing built
// yet) and starts playing the replay's controls into it; null (logged) when it cannot be built.
ReplayPlayback* Play(bx::World& world, const ReplayFile& replay, FighterSandbox& sandbox);

}  // namespace ReplayTrainingGround
