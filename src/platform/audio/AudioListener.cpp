/*
 * Lets one enabled listener at a time set the backend's overall gain. The static active_ points at
 * the last one enabled, and the gain is sent on enabling, on a volume change and when LateUpdate
 * sees a new Audio generation.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/Audio.h"
#include "platform/core/Math.h"
#include "platform/log/Log.h"
#include "platform/templates/FieldReader.h"

namespace bx {

AudioListener* AudioListener::active_ = nullptr;

void AudioListener::SetVolume(float volume) {
    volume_ = Clamp01(volume);
    if (active_ == this) Apply();
}

void AudioListener::Apply() {
    Audio& audio = Audio::Shared();
    audio.backend().SetListenerGain(volume_);
    generation_ = audio.generation();
}

void AudioListener::Awake() {
    Audio::Attach(world());
}

void AudioListener::OnEnable() {
    if (active_ && active_ != this) {
        static spdlog::logger& log = log::Get("audio");
        log.warn("two audio listeners are enabled; '{}' takes over", gameObject().name());
    }
    active_ = this;
    Apply();
}

void AudioListener::OnDisable() {
    // A listener that was already replaced must not touch the gain, which now belongs to its
    // successor.
    if (active_ != this) return;
    active_ = nullptr;
    Audio::Shared().backend().SetListenerGain(1);
}

void AudioListener::LateUpdate() {
    // A new backend (a device change) starts at full gain: give it ours.
    if (active_ == this && generation_ != Audio::Shared().generation()) Apply();
}

// Only stores the volume; Apply is what sends it to the backend.
void AudioListener::ReadFields(FieldReader& fields) {
    float v = volume_;
    if (fields.Read("volume", v)) {
        if (v < 0 || v > 1) fields.Error("volume", "must be within 0..1; clamped");
        volume_ = Clamp01(v);
    }
}

}  // namespace bx
