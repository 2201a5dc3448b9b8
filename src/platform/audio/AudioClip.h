#pragma once
// A decoded sound: samples in memory, ready for any backend (OpenAL buffers, the WAV mixer).
// Clips are loaded once by asset path and cached by Audio; a clip that could not be read stays
// in the cache as silence, so every later play of it is a cheap no-op instead of a disk retry.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace bx {

using ClipId = uint32_t;  // 0: no clip

struct AudioClip {
    std::string path;            // the asset path it was asked by ("Sounds/Demo/blip")
    int sampleRate = 44100;      // frames per second
    int channels = 1;            // 1 (mono) or 2 (stereo, interleaved)
    std::vector<float> samples;  // -1..1, interleaved by channel
    bool loaded = false;         // false: missing or unreadable, plays silence

    size_t frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
    double seconds() const { return sampleRate > 0 ? static_cast<double>(frames()) / sampleRate : 0.0; }
};

// The file an asset path names under the assets root: the path as given when it has an
// extension, else the first of .wav and .ogg that exists. Empty (with the reason in *error) when
// the path is empty, absolute, or climbs out of the assets folder.
std::filesystem::path ResolveClipFile(std::string_view assetPath, std::string* error = nullptr);

// The longest clip the game loads, and the sample rates it accepts: a header (libsndfile picks
// the format by content, whatever the name) may claim billions of frames.
inline constexpr int kMaxClipSeconds = 300;
inline constexpr int kMaxClipSampleRate = 192000;  // frames per second

// Decodes a WAV, OGG or any other format libsndfile reads into clip (path is left as it is),
// reading in chunks so memory follows what the file holds, not what its header claims. False
// with the reason in *error when the file is missing or unreadable, has more than two channels,
// a sample rate above kMaxClipSampleRate, or lasts (or claims to last) over kMaxClipSeconds.
bool DecodeClipFile(const std::filesystem::path& file, AudioClip& clip, std::string* error);

}  // namespace bx
