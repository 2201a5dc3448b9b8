#pragma once
// Background music: one track at a time, with a cross-fade from the old track to the new one.
// Fades run in real time, so music keeps moving while the game is paused.
#include <string>
#include <string_view>

#include "platform/audio/AudioBackend.h"
#include "platform/core/Component.h"

namespace bx {

class Music : public Component {
public:
    bool loop = true;          // tracks start again at their end
    bool playOnAwake = false;  // start `clip` when the object becomes active

    // The loudness of the music as a whole, 0..1; the tracks' fades scale it.
    float volume() const { return volume_; }
    void SetVolume(float volume);

    // Starts a track at full volume at once; the old one stops.
    void Play(std::string_view clip);
    // The current track fades out while clip fades in, over seconds (0: a cut). Asking for the
    // track that is already playing does nothing, so it never restarts mid-phrase.
    void CrossFade(std::string_view clip, float seconds);
    // Fades the current track out over seconds (0: at once), then stops it.
    void Stop(float fadeSeconds = 0);

    bool IsPlaying() const;
    bool fading() const { return fadeSeconds_ > 0; }
    // The clip of the current (incoming) track; empty when stopped.
    const std::string& current() const { return tracks_[active_].clip; }
    // The volume a track plays at now, 0..1 (0: the current one, 1: the one fading out).
    float TrackVolume(int which) const;
    // Loads a clip into the cache ahead of time so a later CrossFade touches no disk.
    static void Preload(std::string_view clip);

    // Fields: clip, volume, loop, playOnAwake.
    void ReadFields(FieldReader& fields) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    struct Track {
        std::string clip;
        VoiceId voice = 0;
        float level = 0;     // 0..1 of the music volume, set by fades
        float fadeFrom = 0;  // level when the fade began
        float fadeTo = 0;
    };
    void EnsureVoices();
    void Apply(Track& track);
    void StartTrack(Track& track, std::string_view clip, float level);
    void StopTrack(Track& track);

    Track tracks_[2];
    int active_ = 0;  // index of the current track; the other one is fading out
    std::string clip_;
    float volume_ = 1;
    float fadeSeconds_ = 0, fadeElapsed_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace bx
