/*
 * Checks the backend that writes what is played into a WAV file. A test plays a source, steps the
 * world and closes the file, then decodes it again and looks at its length and loudness. The file
 * is written as the world steps, so its length follows the frames run and not real time.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "AudioFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/WavAudioBackend.h"
#include "platform/core/World.h"

namespace bx::test {
namespace {

class WavAudioBackendTest : public AudioFixture {};

// Gives the loudest sample, without its sign, between two times in seconds. Whole frames are
// counted before multiplying by the channels, so the range starts on the first channel: 0.1 s at
// 44100 Hz in stereo is 4410 * 2 = 8820. A range past the end gives 0.
float Peak(const AudioClip& clip, double from, double to) {
    float peak = 0;
    const size_t a = static_cast<size_t>(from * clip.sampleRate) * clip.channels;
    const size_t b = std::min(clip.samples.size(), static_cast<size_t>(to * clip.sampleRate) * clip.channels);
    for (size_t i = a; i < b; ++i) peak = std::max(peak, std::fabs(clip.samples[i]));
    return peak;
}

TEST_F(WavAudioBackendTest, WritesAReadableFileAsLongAsTheRunWithTheSoundInIt) {
    const auto file = dataDir() / "run.wav";
    auto& wav = Audio::Shared().Use(std::make_unique<WavAudioBackend>(file));
    ASSERT_TRUE(wav.isOpen());
    auto* source = world().CreateObject("speaker")->AddComponent<AudioSource>();
    source->SetClip(kBlip);
    source->SetVolume(0.5f);
    source->Play();
    Step(60);  // one second
    // The file must be closed before it is decoded. The backend itself lives on, and its events
    // are still read below.
    wav.Close();

    AudioClip out;
    std::string error;
    ASSERT_TRUE(DecodeClipFile(file, out, &error)) << error;
    EXPECT_EQ(out.sampleRate, WavAudioBackend::kSampleRate);
    EXPECT_EQ(out.channels, 2);
    EXPECT_NEAR(static_cast<double>(out.frames()), 44100.0, 1.0);
    EXPECT_GT(Peak(out, 0.0, 0.1), 0.05f);  // the blip at the start
    EXPECT_LT(Peak(out, 0.0, 0.1), 0.5f);   // at half volume
    EXPECT_EQ(Peak(out, 0.2, 1.0), 0.0f);   // then silence
    EXPECT_EQ(wav.Count(AudioEventKind::Ended, kBlip), 1u);
}

TEST_F(WavAudioBackendTest, UnwritableFileIsLoggedAndNothingBreaks) {
    // The folders do not exist, so the file cannot be opened.
    auto& wav =
        Audio::Shared().Use(std::make_unique<WavAudioBackend>(dataDir() / "missing" / "dir" / "x.wav"));
    EXPECT_FALSE(wav.isOpen());
    EXPECT_TRUE(logs().Contains("x.wav", "cannot write"));
    auto* source = world().CreateObject("speaker")->AddComponent<AudioSource>();
    source->SetClip(kBlip);
    source->Play();
    Step(3);
    EXPECT_EQ(wav.framesWritten(), 0u);
}

}  // namespace
}  // namespace bx::test
