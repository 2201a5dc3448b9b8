#pragma once
// What plays sound: OpenAL on a real device, a recorder without one (CI, headless), or a mixer
// that writes a WAV file. Audio owns one backend; sources talk to it through voices, one voice
// per playing thing (an AudioSource, a track of Music).
#include <cstdint>
#include <string_view>

#include "platform/audio/AudioClip.h"

namespace bx {

using VoiceId = uint32_t;  // 0: no voice

enum class VoiceStatus : uint8_t { Stopped, Playing, Paused };

struct VoiceSettings {
    float volume = 1;   // 0..1
    float pitch = 1;    // playback speed, 1 = as recorded; > 0
    bool loop = false;  // start again at the end
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual std::string_view name() const = 0;

    // A clip was decoded (or failed, then it is silence); backends that keep their own copy
    // (OpenAL buffers) make it now, never while playing.
    virtual void ClipLoaded(ClipId /*id*/, const AudioClip& /*clip*/) {}

    virtual VoiceId CreateVoice() = 0;
    virtual void DestroyVoice(VoiceId voice) = 0;

    // Plays clip on the voice from its start with these settings.
    virtual void Play(VoiceId voice, ClipId id, const AudioClip& clip, const VoiceSettings& settings) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void Pause(VoiceId voice) = 0;   // only a playing voice pauses
    virtual void Resume(VoiceId voice) = 0;  // only a paused voice resumes
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void SetPitch(VoiceId voice, float pitch) = 0;
    virtual void SetLoop(VoiceId voice, bool loop) = 0;
    virtual VoiceStatus Status(VoiceId voice) const = 0;

    // The listener's gain over everything, 0..1.
    virtual void SetListenerGain(float gain) = 0;

    // Real seconds passed (once per frame): software backends advance their voices.
    virtual void Update(float /*seconds*/) {}
    // Drops every voice (the clip cache was cleared).
    virtual void Reset() = 0;
};

}  // namespace bx
