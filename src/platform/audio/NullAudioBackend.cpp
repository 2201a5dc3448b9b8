/*
 * Simulates playback without a device: calls change the state of voices in a vector, and Play,
 * Stop, Pause, Resume and natural ends are also logged as events. Update moves each playing voice
 * through its clip by elapsed time and ends or wraps it. Every lookup by id goes through Find, so
 * calls on an unknown or destroyed voice do nothing. Count and Last query the log.
 */
#include "platform/audio/NullAudioBackend.h"

#include <cmath>

namespace bx {

NullAudioBackend::NullAudioBackend() {
    // Record stops at this size, so the log never reallocates and a pointer from Last holds until
    // the events are cleared.
    events_.reserve(kMaxEvents);
}

VoiceId NullAudioBackend::CreateVoice() {
    // Freed slots are reused first: with voices 1 to 3, destroying 2 makes the next CreateVoice
    // return 2 again. A caller must therefore forget an id once it has destroyed it.
    for (size_t i = 0; i < voices_.size(); ++i) {
        if (!voices_[i].live) {
            voices_[i] = Voice{};
            voices_[i].live = true;
            return static_cast<VoiceId>(i + 1);
        }
    }
    voices_.push_back(Voice{});
    voices_.back().live = true;
    return static_cast<VoiceId>(voices_.size());
}

void NullAudioBackend::DestroyVoice(VoiceId voice) {
    // The slot is blanked, not erased, because an id is an index plus one and erasing would
    // renumber the later voices.
    if (Voice* v = Find(voice)) *v = Voice{};
}

NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) {
    if (voice == 0 || voice > voices_.size() || !voices_[voice - 1].live) return nullptr;
    return &voices_[voice - 1];
}

const NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) const {
    if (voice == 0 || voice > voices_.size() || !voices_[voice - 1].live) return nullptr;
    return &voices_[voice - 1];
}

void NullAudioBackend::Record(AudioEventKind kind, VoiceId voice) {
    const Voice* v = Find(voice);
    if (!v) return;
    if (events_.size() >= kMaxEvents) {
        ++dropped_;
        return;
    }
    AudioEvent e;
    e.kind = kind;
    e.voice = voice;
    e.clip = v->clip ? std::string_view(v->clip->path) : std::string_view{};
    e.volume = v->settings.volume;
    e.pitch = v->settings.pitch;
    e.loop = v->settings.loop;
    e.time = time_;
    events_.push_back(e);
}

void NullAudioBackend::Play(VoiceId voice, ClipId, const AudioClip& clip, const VoiceSettings& settings) {
    Voice* v = Find(voice);
    if (!v) return;
    // Only the address is kept, so the clip must stay in place while the voice can still use it.
    v->clip = &clip;
    v->settings = settings;
    v->status = VoiceStatus::Playing;
    v->position = 0;
    // Recorded last, since Record copies the clip and settings from the voice.
    Record(AudioEventKind::Play, voice);
}

void NullAudioBackend::Stop(VoiceId voice) {
    Voice* v = Find(voice);
    if (!v) return;
    v->status = VoiceStatus::Stopped;
    v->position = 0;
    // Logged even if the voice was already stopped, unlike Pause and Resume, which ignore a voice
    // in the wrong state.
    Record(AudioEventKind::Stop, voice);
}

void NullAudioBackend::Pause(VoiceId voice) {
    Voice* v = Find(voice);
    if (!v || v->status != VoiceStatus::Playing) return;
    v->status = VoiceStatus::Paused;
    Record(AudioEventKind::Pause, voice);
}

void NullAudioBackend::Resume(VoiceId voice) {
    Voice* v = Find(voice);
    if (!v || v->status != VoiceStatus::Paused) return;
    v->status = VoiceStatus::Playing;
    Record(AudioEventKind::Resume, voice);
}

void NullAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (Voice* v = Find(voice)) v->settings.volume = volume;
}

void NullAudioBackend::SetPitch(VoiceId voice, float pitch) {
    if (Voice* v = Find(voice)) v->settings.pitch = pitch;
}

void NullAudioBackend::SetLoop(VoiceId voice, bool loop) {
    if (Voice* v = Find(voice)) v->settings.loop = loop;
}

VoiceStatus NullAudioBackend::Status(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->status : VoiceStatus::Stopped;
}

void NullAudioBackend::Finish(VoiceId voice) {
    Voice* v = Find(voice);
    if (!v) return;
    v->status = VoiceStatus::Stopped;
    v->position = 0;
    Record(AudioEventKind::Ended, voice);
}

void NullAudioBackend::Update(float seconds) {
    time_ += seconds;
    for (size_t i = 0; i < voices_.size(); ++i) {
        Voice& v = voices_[i];
        if (!v.live || v.status != VoiceStatus::Playing || !v.clip) continue;
        const double frames = static_cast<double>(v.clip->frames());
        // Position counts clip frames, so pitch scales speed: 0.5 s of a 44100 Hz clip at pitch 2
        // moves 44100 frames.
        v.position += seconds * v.clip->sampleRate * v.settings.pitch;
        if (v.position < frames) continue;
        // Wrapping keeps the overshoot: position 1100 in a loop of 1000 frames goes on at 100.
        if (v.settings.loop) {
            // A looping silent clip (missing file) keeps "playing" silence.
            v.position = frames > 0 ? std::fmod(v.position, frames) : 0;
        } else {
            // A silent clip has 0 frames, so a one-shot of it ends at the first Update after Play.
            Finish(static_cast<VoiceId>(i + 1));
        }
    }
}

void NullAudioBackend::Reset() {
    // All earlier ids become unknown and numbering starts at 1 again; the clock and listener gain
    // carry on.
    voices_.clear();
    // Events hold views into clip paths, so they cannot outlive the clip cache.
    events_.clear();
    dropped_ = 0;
}

size_t NullAudioBackend::Count(AudioEventKind kind, std::string_view clip) const {
    size_t n = 0;
    for (const AudioEvent& e : events_) {
        // An empty clip argument matches every path, so events with an empty path cannot be picked
        // out alone.
        if (e.kind == kind && (clip.empty() || e.clip == clip)) ++n;
    }
    return n;
}

const AudioEvent* NullAudioBackend::Last(AudioEventKind kind, std::string_view clip) const {
    for (auto it = events_.rbegin(); it != events_.rend(); ++it) {
        if (it->kind == kind && (clip.empty() || it->clip == clip)) return &*it;
    }
    return nullptr;
}

NullAudioBackend::Voice NullAudioBackend::VoiceState(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? *v : Voice{};
}

size_t NullAudioBackend::liveVoices() const {
    size_t n = 0;
    for (const Voice& v : voices_) n += v.live ? 1 : 0;
    return n;
}

}  // namespace bx
