#pragma once
// The backend without a device: every call is taken and recorded, and voices keep time in
// software (a one-shot clip stops at its end), so tests can assert on what played.
#include <string_view>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace bx {

enum class AudioEventKind : uint8_t {
    Play,  // started from the beginning
    Stop,  // stopped by a call
    Pause,
    Resume,
    Ended,  // a one-shot clip reached its end
};

struct AudioEvent {
    AudioEventKind kind = AudioEventKind::Play;
    VoiceId voice = 0;
    std::string_view clip;  // the clip's asset path (valid until the clip cache is cleared)
    float volume = 1;       // the voice's settings when it happened
    float pitch = 1;
    bool loop = false;
    double time = 0;  // seconds of backend time (sum of Update calls)
};

class NullAudioBackend : public AudioBackend {
public:
    // The record keeps at most this many events; later ones are counted in droppedEvents().
    static constexpr size_t kMaxEvents = 4096;

    NullAudioBackend();
    std::string_view name() const override { return "null"; }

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
    void SetListenerGain(float gain) override { listenerGain_ = gain; }
    void Update(float seconds) override;
    void Reset() override;

    // What happened, oldest first.
    const std::vector<AudioEvent>& events() const { return events_; }
    void ClearEvents() { events_.clear(); }
    size_t droppedEvents() const { return dropped_; }
    // Events of a kind, optionally only for one clip path.
    size_t Count(AudioEventKind kind, std::string_view clip = {}) const;
    // The last event of a kind (and clip), or null.
    const AudioEvent* Last(AudioEventKind kind, std::string_view clip = {}) const;

    // A voice as it is now; a copy of a stopped empty voice when unknown.
    struct Voice {
        bool live = false;
        const AudioClip* clip = nullptr;
        VoiceSettings settings;
        VoiceStatus status = VoiceStatus::Stopped;
        double position = 0;  // in clip frames
    };
    Voice VoiceState(VoiceId voice) const;
    size_t liveVoices() const;
    float listenerGain() const { return listenerGain_; }
    double time() const { return time_; }

protected:
    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;
    void Record(AudioEventKind kind, VoiceId voice);
    // A one-shot voice reached its end: stopped, recorded.
    void Finish(VoiceId voice);
    std::vector<Voice>& voices() { return voices_; }
    void AdvanceTime(float seconds) { time_ += seconds; }

private:
    std::vector<Voice> voices_;  // VoiceId = index + 1
    std::vector<AudioEvent> events_;
    size_t dropped_ = 0;
    float listenerGain_ = 1;
    double time_ = 0;
};

}  // namespace bx
