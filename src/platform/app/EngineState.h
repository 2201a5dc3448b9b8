#pragma once
// The engine's process-wide state in one place: what lives for the whole run outside any world
// (the asset root and the caches of files under it, textures, fonts, audio, the shared controls,
// the device id). Tests reset it between cases, so no case sees what an earlier one left; the
// binary shuts it down before it exits, so nothing it holds outlives the run.
namespace bx {

// Puts that state back as a fresh run finds it: the default assets root with every cache of
// files under it forgotten (data, templates, skeletons, sound clips), no textures, the audio
// backend closed (the next use chooses again), nothing held on the controls, text rasterised
// at scale 1, the device id computed again from /etc/machine-id. Open fonts stay: they are the
// same files whatever the case. The data directory is the caller's (tests give each case one).
// Call it with no world alive: a live world's objects may hold textures and clips by id.
void ResetEngineState();

// ResetEngineState, then closes the fonts and the font libraries: the last engine
// call before the process exits.
void ShutdownEngineState();

}  // namespace bx
