/*
 * Plays music on two voices that swap roles: tracks_[active_] is the current track and the other
 * one is fading out. CrossFade flips active_, and Update moves both levels together on one shared
 * timer, where fadeSeconds_ of 0 means no fade. What a voice plays at is its track level times the
 * music volume, so the two can change independently. Methods that start or stop music call
 * EnsureVoices first, which rebuilds both tracks when Audio's generation has changed.
 */
#include "platform/audio/Music.h"

#include "platform/audio/Audio.h"
#include "platform/core/Math.h"
#include "platform/core/World.h"
#include "platform/templates/FieldReader.h"

namespace bx {

void Music::EnsureVoices() {
    Audio& audio = Audio::Shared();
    // Fetched before the generation is compared, because asking for the backend may choose one and
    // raise the generation.
    AudioBackend& backend = audio.backend();
    if (generation_ == audio.generation()) return;
    generation_ = audio.generation();
    for (Track& t : tracks_) {
        // Clip names and levels are cleared with the old voice, so music does not resume by itself
        // after a backend change.
        t = Track{};
        t.voice = backend.CreateVoice();
    }
    fadeSeconds_ = 0;
}

void Music::Preload(std::string_view clip) {
    if (!clip.empty()) Audio::Shared().LoadClip(clip);
}

void Music::SetVolume(float volume) {
    volume_ = Clamp01(volume);
    if (generation_ != Audio::Shared().generation()) return;
    for (Track& t : tracks_) Apply(t);
}

void Music::Apply(Track& track) {
    if (track.voice) Audio::Shared().backend().SetVolume(track.voice, track.level * volume_);
}

void Music::StartTrack(Track& track, std::string_view clip, float level) {
    Audio& audio = Audio::Shared();
    track.clip.assign(clip);  // reuses the track's buffer: no allocation per change
    track.level = level;
    // With equal ends a fade leaves this track's level alone; CrossFade sets its own ends after
    // this call.
    track.fadeFrom = track.fadeTo = level;
    const ClipId id = audio.LoadClip(clip);
    audio.backend().Play(track.voice, id, audio.Clip(id), VoiceSettings{level * volume_, 1, loop});
}

void Music::StopTrack(Track& track) {
    AudioBackend& backend = Audio::Shared().backend();
    // Stopping only a busy voice keeps needless Stop calls from the backend, which matters for one
    // that records every call.
    if (track.voice && backend.Status(track.voice) != VoiceStatus::Stopped) backend.Stop(track.voice);
    track.clip.clear();
    track.level = track.fadeFrom = track.fadeTo = 0;
}

void Music::Play(std::string_view clip) {
    EnsureVoices();
    fadeSeconds_ = 0;
    StopTrack(tracks_[1 - active_]);
    StopTrack(tracks_[active_]);
    if (!clip.empty()) StartTrack(tracks_[active_], clip, 1);
}

void Music::CrossFade(std::string_view clip, float seconds) {
    EnsureVoices();
    if (!clip.empty() && clip == tracks_[active_].clip && IsPlaying()) return;
    // A cut needs no second track: an empty clip means stop, over the given time, and a real clip
    // goes through Play.
    if (!(seconds > 0) || clip.empty()) {
        if (clip.empty()) return Stop(seconds);
        return Play(clip);
    }
    // The track that was fading out goes now; the current one becomes the outgoing track.
    Track& incoming = tracks_[1 - active_];
    // With only two voices, a third track has to push out the one still fading.
    StopTrack(incoming);
    Track& outgoing = tracks_[active_];
    active_ = 1 - active_;
    // Starts at the level reached, not at 1: if a 2 s cross-fade is interrupted after 0.5 s, its
    // incoming track stands at 0.25 and fades out from there.
    outgoing.fadeFrom = outgoing.level;
    outgoing.fadeTo = 0;
    StartTrack(incoming, clip, 0);
    incoming.fadeFrom = 0;
    incoming.fadeTo = 1;
    fadeSeconds_ = seconds;
    fadeElapsed_ = 0;
}

void Music::Stop(float fadeSeconds) {
    EnsureVoices();
    if (!(fadeSeconds > 0)) {
        fadeSeconds_ = 0;
        StopTrack(tracks_[0]);
        StopTrack(tracks_[1]);
        return;
    }
    // Both tracks fade, so stopping in the middle of a cross-fade takes the outgoing one down too.
    for (Track& t : tracks_) {
        t.fadeFrom = t.level;
        t.fadeTo = 0;
    }
    fadeSeconds_ = fadeSeconds;
    fadeElapsed_ = 0;
}

bool Music::IsPlaying() const {
    if (generation_ != Audio::Shared().generation()) return false;
    const Track& t = tracks_[active_];
    return !t.clip.empty() && t.voice && Audio::Shared().backend().Status(t.voice) == VoiceStatus::Playing;
}

float Music::TrackVolume(int which) const {
    if (which < 0 || which > 1 || generation_ != Audio::Shared().generation()) return 0;
    // With active_ at 1, which 0 reads tracks_[1] and which 1 reads tracks_[0].
    const Track& t = tracks_[which == 0 ? active_ : 1 - active_];
    if (t.clip.empty()) return 0;
    return t.level * volume_;
}

void Music::Update() {
    if (fadeSeconds_ <= 0 || generation_ != Audio::Shared().generation()) return;
    fadeElapsed_ += world().time().unscaledDeltaTime;
    // Capped at 1 so a long frame cannot carry the levels past their targets.
    const float k = fadeElapsed_ >= fadeSeconds_ ? 1.0f : fadeElapsed_ / fadeSeconds_;
    for (Track& t : tracks_) {
        if (t.clip.empty()) continue;
        t.level = Lerp(t.fadeFrom, t.fadeTo, k);
        Apply(t);
    }
    if (k < 1) return;
    fadeSeconds_ = 0;
    for (Track& t : tracks_) {
        // Only tracks that were heading for silence are stopped; after a cross-fade the incoming
        // one, with fadeTo 1, plays on.
        if (!t.clip.empty() && t.fadeTo <= 0) StopTrack(t);
    }
}

void Music::Awake() {
    Audio::Attach(world());
    EnsureVoices();
    if (!clip_.empty()) Preload(clip_);
}

void Music::OnEnable() {
    if (playOnAwake && !clip_.empty()) Play(clip_);
}

void Music::OnDisable() {
    // After a generation change the stored voice ids mean nothing to the new backend, so there is
    // nothing to stop.
    if (generation_ != Audio::Shared().generation()) return;
    fadeSeconds_ = 0;
    StopTrack(tracks_[0]);
    StopTrack(tracks_[1]);
}

void Music::OnDestroy() {
    if (generation_ != Audio::Shared().generation()) return;
    for (Track& t : tracks_) {
        if (t.voice) Audio::Shared().backend().DestroyVoice(t.voice);
        t.voice = 0;
    }
}

void Music::ReadFields(FieldReader& fields) {
    fields.Read("clip", clip_);
    float v = volume_;
    if (fields.Read("volume", v)) {
        if (v < 0 || v > 1) fields.Error("volume", "must be within 0..1; clamped");
        volume_ = Clamp01(v);
    }
    fields.Read("loop", loop);
    fields.Read("playOnAwake", playOnAwake);
}

}  // namespace bx
