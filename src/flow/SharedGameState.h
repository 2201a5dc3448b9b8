#pragma once
// The game's process-wide state, over the engine's (platform/app/EngineState.h): the
// configuration tables and the roster read from them, parsed fighter records, the profile and
// save managers, the clock. One place to put all of it back, so tests start each case as a
// fresh run would and the binary ends with nothing held.
namespace brawlix {

// The game's state, then the engine's, as a fresh run finds them. Call it with no world alive.
void ResetSharedGameState();

// ResetSharedGameState, then the engine's shutdown (fonts and the font libraries): the
// binary's last call before it exits.
void ShutdownSharedGameState();

}  // namespace brawlix
