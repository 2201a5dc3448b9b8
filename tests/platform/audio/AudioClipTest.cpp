#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "AudioFixture.h"
#include "platform/resources/Resources.h"

namespace bx::test {
namespace {

class AudioClipTest : public AudioFixture {};

TEST_F(AudioClipTest, OggAndWavClipsLoadByPathWithOrWithoutExtension) {
    const std::filesystem::path original = Resources::Root();
    TempDir assets;
    std::filesystem::create_directories(assets.path() / "Sounds");
    SF_INFO info{};
    info.samplerate = 22050;
    info.channels = 2;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* out = sf_open((assets.path() / "Sounds" / "tone.ogg").c_str(), SFM_WRITE, &info);
    if (!out) GTEST_SKIP() << "libsndfile here cannot write OGG: " << sf_strerror(nullptr);
    std::vector<float> samples(22050 * 2);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.5f * std::sin(static_cast<float>(i / 2) * 0.05f);
    sf_writef_float(out, samples.data(), 22050);
    sf_close(out);
    Resources::SetRoot(assets.path());

    Audio& audio = Audio::Shared();
    const AudioClip& ogg = audio.Clip(audio.LoadClip("Sounds/tone"));
    EXPECT_TRUE(ogg.loaded);
    EXPECT_EQ(ogg.channels, 2);
    EXPECT_EQ(ogg.sampleRate, 22050);
    EXPECT_NEAR(ogg.seconds(), 1.0, 0.01);
    EXPECT_EQ(audio.LoadClip("Sounds/tone"), audio.LoadClip("Sounds/tone"));  // cached
    EXPECT_TRUE(audio.Clip(audio.LoadClip("Sounds/tone.ogg")).loaded);
    Resources::SetRoot(original);

    const AudioClip& wav = audio.Clip(audio.LoadClip("Sounds/Demo/blip.wav"));
    EXPECT_TRUE(wav.loaded);
    EXPECT_EQ(wav.channels, 1);
    EXPECT_NEAR(wav.seconds(), 0.12, 0.001);
}

}  // namespace
}  // namespace bx::test
