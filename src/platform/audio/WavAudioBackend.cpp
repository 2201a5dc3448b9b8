/*
 * Renders the playing voices in software and appends the result to a WAV file. Each Update turns
 * elapsed time into a whole number of output frames, clears that much of mix_, lets Mix add every
 * playing voice to it, then writes the block. A voice's position is counted in frames of its own
 * clip and persists between updates, so playback continues across blocks. Without an open file the
 * mixing still runs, so voices advance and finish as usual.
 */
#include "platform/audio/WavAudioBackend.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Math.h"
#include "platform/log/Log.h"

namespace bx {
namespace {
spdlog::logger& audioLog() {
    static spdlog::logger& log = log::Get("audio");
    return log;
}
}  // namespace

WavAudioBackend::WavAudioBackend(std::filesystem::path file) : path_(std::move(file)) {
    SF_INFO info{};
    info.samplerate = kSampleRate;
    info.channels = kChannels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    file_ = sf_open(path_.c_str(), SFM_WRITE, &info);
    if (!file_) {
        audioLog().error("{}: cannot write the audio file: {}", path_.string(), sf_strerror(nullptr));
        return;
    }
    // Mixed voices may add up past full scale: clip instead of wrapping around.
    sf_command(file_, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    mix_.reserve(static_cast<size_t>(kSampleRate / 10) * kChannels);
}

WavAudioBackend::~WavAudioBackend() {
    Close();
}

void WavAudioBackend::Close() {
    if (file_) sf_close(file_);
    file_ = nullptr;
}

void WavAudioBackend::Mix(Voice& v, VoiceId id, size_t frames) {
    const AudioClip& clip = *v.clip;
    const size_t clipFrames = clip.frames();
    // Clip frames advanced per output frame: a 22050 Hz clip at pitch 1 gives 0.5, so each source
    // frame spans two output frames. The cast keeps the division from being done in integers.
    const double step = static_cast<double>(clip.sampleRate) / kSampleRate * v.settings.pitch;
    const float gain = v.settings.volume * listenerGain();
    for (size_t i = 0; i < frames; ++i) {
        if (v.position >= static_cast<double>(clipFrames)) {
            if (!v.settings.loop) {
                Finish(id);
                return;
            }
            if (clipFrames == 0) return;  // silence that loops
            // The overshoot is kept so a loop stays in time: in a 4-frame clip, position 4.5 wraps
            // to 0.5, not 0.
            v.position = std::fmod(v.position, static_cast<double>(clipFrames));
        }
        // Linear interpolation between neighbouring frames resamples any rate and pitch.
        const size_t a = static_cast<size_t>(v.position);
        // The last frame has no successor, so a loop blends it into frame 0 and a one-shot holds
        // it, which also keeps the read inside the samples.
        const size_t b = a + 1 < clipFrames ? a + 1 : (v.settings.loop ? 0 : a);
        const float t = static_cast<float>(v.position - static_cast<double>(a));
        float left, right;
        if (clip.channels == 2) {
            left = Lerp(clip.samples[a * 2], clip.samples[b * 2], t);
            right = Lerp(clip.samples[a * 2 + 1], clip.samples[b * 2 + 1], t);
        } else {
            left = right = Lerp(clip.samples[a], clip.samples[b], t);
        }
        mix_[i * 2] += left * gain;
        mix_[i * 2 + 1] += right * gain;
        v.position += step;
    }
}

void WavAudioBackend::Update(float seconds) {
    AdvanceTime(seconds);
    // The fraction is carried over so that rounding does not accumulate: 0.03125 s is 1378.125
    // frames, so 1378 are mixed now and 0.125 waits for the next update.
    pending_ += static_cast<double>(seconds) * kSampleRate;
    const size_t frames = static_cast<size_t>(pending_);
    pending_ -= static_cast<double>(frames);
    if (mix_.size() < frames * kChannels) mix_.resize(frames * kChannels);
    std::fill(mix_.begin(), mix_.begin() + static_cast<std::ptrdiff_t>(frames * kChannels), 0.0f);

    std::vector<Voice>& all = voices();
    for (size_t i = 0; i < all.size(); ++i) {
        Voice& v = all[i];
        if (!v.live || v.status != VoiceStatus::Playing || !v.clip) continue;
        Mix(v, static_cast<VoiceId>(i + 1), frames);
    }
    if (file_ && frames > 0) {
        sf_writef_float(file_, mix_.data(), static_cast<sf_count_t>(frames));
        framesWritten_ += frames;
    }
}

}  // namespace bx
