#pragma once
// A sound player on a scene object: one clip with its volume, pitch and loop flag. Fighters keep
// one per sound of their set; menus one per interface sound.
#include <string>
#include <string_view>

#include "platform/audio/AudioBackend.h"
#include "platform/core/Component.h"

namespace bx {

// Which clock a fade runs on.
enum class FadeClock : uint8_t {
    Scaled,    // game time: a paused game (time scale 0) holds the fade
    Unscaled,  // real time: menus and music fade while the game is paused
};

class AudioSource : public Component {
public:
    // The clip by asset path ("Sounds/Demo/blip"); loaded now (cached), not when played.
    void SetClip(std::string_view assetPath);
    const std::string& clip() const { return clip_; }

    float volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to 0..1; applies to a playing sound at once
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);  // above 0; 1 plays as recorded
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    bool playOnAwake = false;  // play when the object becomes active

    // Plays the clip from its start (a playing one restarts).
    void Play();
    void Stop();
    // Pause holds the place; Resume goes on from it. Neither does anything to a stopped sound.
    void Pause();
    void Resume();
    bool IsPlaying() const;  // false while paused
    bool IsPaused() const;

    // Moves the volume to `to` over seconds (0: at once); stopWhenDone stops the sound at the end.
    // A new fade replaces a running one.
    void FadeVolume(float to, float seconds, FadeClock clock = FadeClock::Scaled, bool stopWhenDone = false);
    void StopFade() { fading_ = false; }
    bool fading() const { return fading_; }

    // Fields: clip, volume, pitch, loop, playOnAwake.
    void ReadFields(FieldReader& fields) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    // The voice of the current backend, made again after a backend change.
    VoiceId Voice();
    VoiceSettings Settings() const { return {volume_, pitch_, loop_}; }

    std::string clip_;
    ClipId clipId_ = 0;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;

    VoiceId voice_ = 0;
    uint32_t generation_ = 0;  // Audio's generation the voice and clip id belong to

    bool fading_ = false;
    bool fadeStops_ = false;
    FadeClock fadeClock_ = FadeClock::Scaled;
    float fadeFrom_ = 0, fadeTo_ = 0;
    float fadeSeconds_ = 0, fadeElapsed_ = 0;
};

}  // namespace bx
