#pragma once
// The game's audio service: the backend in use and the clip cache.
//
// At first use the backend is chosen: OpenAL when a device opens, else the null backend (the
// choice is logged). SDL_AUDIODRIVER=dummy (CI, headless tests) or BRAWLIX_AUDIO=null go straight
// to the null backend; BRAWLIX_AUDIO_WAV=<file> mixes everything into that WAV file instead.
// Tests put in a backend of their own with Use().
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"

namespace bx {

class World;

class Audio {
public:
    static Audio& Shared();

    // The backend, chosen on first use.
    AudioBackend& backend();
    // Replaces the backend; voices of the old one are gone and sources make new ones.
    AudioBackend& UseBackend(std::unique_ptr<AudioBackend> backend);
    template <class B>
    B& Use(std::unique_ptr<B> backend) {
        B& b = *backend;
        UseBackend(std::move(backend));
        return b;
    }
    // Closes the backend (before the process exits); the next use chooses again.
    void Shutdown();

    // The clip at an asset path ("Sounds/Demo/blip", extension optional), decoded on first
    // use and cached. A missing or unreadable file logs an error once and gives a silent clip:
    // playing it still goes through the backend, so calls are recorded as usual.
    ClipId LoadClip(std::string_view assetPath);
    // The clip of an id; an empty silent clip for 0 or an unknown id.
    const AudioClip& Clip(ClipId id) const;
    size_t clipCount() const { return clips_.size(); }
    // Forgets every clip and voice (tests; content reloads; Resources::SetRoot). Sources load
    // theirs again.
    void ClearClips();

    // Changes whenever voices and clip ids become invalid (backend swap, ClearClips).
    uint32_t generation() const { return generation_; }

    // Advances the backend by real seconds; the world's audio pump calls it once per frame.
    void Update(float seconds);
    // Makes sure the world has its audio pump: a persistent object that calls Update each
    // frame with the frame's unscaled time. Audio components call this when they wake.
    static void Attach(World& world);

private:
    Audio();
    void ChooseBackend();

    std::unique_ptr<AudioBackend> backend_;
    std::deque<AudioClip> clips_;  // ClipId = index + 1; a deque keeps paths at fixed addresses
    std::map<std::string, ClipId, std::less<>> byPath_;
    AudioClip silence_;
    uint32_t generation_ = 1;
};

}  // namespace bx
