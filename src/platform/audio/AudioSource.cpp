/*
 * Plays one clip through one backend voice and keeps the settings itself, so they survive a change
 * of backend. The voice and clip ids are valid only for the Audio generation they were made in;
 * Voice() compares generations and makes both again when they differ. Setters always store their
 * value but reach the backend only when the voice is current. Fades are stepped by Update and go
 * through SetVolume like any other change.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/Audio.h"
#include "platform/core/Math.h"
#include "platform/core/World.h"
#include "platform/templates/FieldReader.h"

namespace bx {
namespace {
constexpr float kMinPitch = 0.01f;
}

VoiceId AudioSource::Voice() {
    Audio& audio = Audio::Shared();
    AudioBackend& backend = audio.backend();  // may choose the backend, which bumps the generation
    if (generation_ != audio.generation()) {
        generation_ = audio.generation();
        // The old voice is not destroyed: its id belongs to the earlier generation and could name
        // a different voice now.
        voice_ = backend.CreateVoice();
        clipId_ = clip_.empty() ? 0 : audio.LoadClip(clip_);
    }
    return voice_;
}

void AudioSource::SetClip(std::string_view assetPath) {
    clip_.assign(assetPath);
    Audio& audio = Audio::Shared();
    Voice();
    // Voice() loads the clip only when the generation changed, so the new clip must be looked up
    // here for a voice that was already current.
    clipId_ = clip_.empty() ? 0 : audio.LoadClip(clip_);
}

// While a fade runs, its next Update overwrites this value, because the fade works from its own
// start and end volumes.
void AudioSource::SetVolume(float volume) {
    volume_ = Clamp01(volume);
    if (voice_ && generation_ == Audio::Shared().generation())
        Audio::Shared().backend().SetVolume(voice_, volume_);
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = pitch < kMinPitch ? kMinPitch : pitch;
    if (voice_ && generation_ == Audio::Shared().generation())
        Audio::Shared().backend().SetPitch(voice_, pitch_);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    if (voice_ && generation_ == Audio::Shared().generation())
        Audio::Shared().backend().SetLoop(voice_, loop_);
}

void AudioSource::Play() {
    VoiceId voice = Voice();
    Audio& audio = Audio::Shared();
    audio.backend().Play(voice, clipId_, audio.Clip(clipId_), Settings());
}

void AudioSource::Stop() {
    fading_ = false;
    if (VoiceId voice = Voice()) Audio::Shared().backend().Stop(voice);
}

void AudioSource::Pause() {
    if (VoiceId voice = Voice()) Audio::Shared().backend().Pause(voice);
}

void AudioSource::Resume() {
    if (VoiceId voice = Voice()) Audio::Shared().backend().Resume(voice);
}

bool AudioSource::IsPlaying() const {
    if (!voice_ || generation_ != Audio::Shared().generation()) return false;
    return Audio::Shared().backend().Status(voice_) == VoiceStatus::Playing;
}

bool AudioSource::IsPaused() const {
    if (!voice_ || generation_ != Audio::Shared().generation()) return false;
    return Audio::Shared().backend().Status(voice_) == VoiceStatus::Paused;
}

void AudioSource::FadeVolume(float to, float seconds, FadeClock clock, bool stopWhenDone) {
    to = Clamp01(to);
    // Written as a negation so that NaN also takes the immediate path, along with zero and
    // negative times.
    if (!(seconds > 0)) {
        fading_ = false;
        SetVolume(to);
        if (stopWhenDone) Stop();
        return;
    }
    fading_ = true;
    fadeStops_ = stopWhenDone;
    fadeClock_ = clock;
    // Starting from the present volume lets a new fade take over from a running one without a
    // jump.
    fadeFrom_ = volume_;
    fadeTo_ = to;
    fadeSeconds_ = seconds;
    fadeElapsed_ = 0;
}

void AudioSource::Update() {
    if (!fading_) return;
    const Time& time = world().time();
    fadeElapsed_ += fadeClock_ == FadeClock::Scaled ? time.deltaTime : time.unscaledDeltaTime;
    // The end is handled apart from the steps, so the volume lands exactly on the target however
    // long the last frame was.
    if (fadeElapsed_ >= fadeSeconds_) {
        fading_ = false;
        SetVolume(fadeTo_);
        if (fadeStops_) Stop();
        return;
    }
    // A fade from 1 to 0 over 2 s stands at 0.75 after 0.5 s.
    SetVolume(Lerp(fadeFrom_, fadeTo_, fadeElapsed_ / fadeSeconds_));
}

void AudioSource::Awake() {
    Audio::Attach(world());
    Voice();
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    // An inactive object makes no sound.
    if (IsPlaying() || IsPaused()) Audio::Shared().backend().Stop(voice_);
    // The fade is dropped where it stands: volume_ keeps the value reached so far, and enabling
    // the object again does not continue the fade.
    fading_ = false;
}

void AudioSource::OnDestroy() {
    // An id from an older generation is skipped, since the present backend may have given the same
    // number to another voice.
    if (voice_ && generation_ == Audio::Shared().generation()) Audio::Shared().backend().DestroyVoice(voice_);
    voice_ = 0;
}

void AudioSource::ReadFields(FieldReader& fields) {
    std::string clip;
    if (fields.Read("clip", clip)) clip_ = clip;  // loaded when the source wakes
    float v = volume_;
    if (fields.Read("volume", v)) {
        if (v < 0 || v > 1) fields.Error("volume", "must be within 0..1; clamped");
        volume_ = Clamp01(v);
    }
    float p = pitch_;
    if (fields.Read("pitch", p)) {
        if (p > 0) {
            pitch_ = p;
        } else {
            fields.Error("pitch", "must be above 0; kept 1");
        }
    }
    fields.Read("loop", loop_);
    fields.Read("playOnAwake", playOnAwake);
}

}  // namespace bx
