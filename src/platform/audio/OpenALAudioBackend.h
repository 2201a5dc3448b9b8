#pragma once
// Sound on a real device through OpenAL Soft: one OpenAL source per voice, one buffer per clip
// (made when the clip is loaded). Sources are not positioned: the game's sound is not spatial.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace bx {

class OpenALAudioBackend : public AudioBackend {
public:
    // Opens the default device and a context on it; null (with the reason in *error) when
    // there is no device.
    static std::unique_ptr<OpenALAudioBackend> Open(std::string* error = nullptr);
    ~OpenALAudioBackend() override;

    std::string_view name() const override { return "openal"; }
    const std::string& deviceName() const { return deviceName_; }

    void ClipLoaded(ClipId id, const AudioClip& clip) override;
    VoiceId CreateVoice() override;
    void DestroyVoice(VoiceId voice) override;
    void Play(VoiceId voice, ClipId id, const AudioClip& clip, const VoiceSettings& settings) override;
    void Stop(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPitch(VoiceId voice, float pitch) override;
    void SetLoop(VoiceId voice, bool loop) override;
    VoiceStatus Status(VoiceId voice) const override;
    void SetListenerGain(float gain) override;
    void Reset() override;

private:
    OpenALAudioBackend() = default;
    unsigned Source(VoiceId voice) const;

    void* device_ = nullptr;   // ALCdevice*
    void* context_ = nullptr;  // ALCcontext*
    std::string deviceName_;
    std::vector<unsigned> sources_;  // VoiceId = index + 1; 0: free slot
    std::vector<unsigned> buffers_;  // by ClipId; 0: silence
};

}  // namespace bx
