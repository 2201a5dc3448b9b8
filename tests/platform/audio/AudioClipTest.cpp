/*
 * Checks how sound files become clips, through the shared Audio object and the resource root that
 * paths are looked up under. One test writes a real OGG file and loads it, then loads a WAV from
 * the usual assets. The other writes files whose headers claim too much, and expects an empty clip
 * and a log entry in place of a failure. Both point the root at a temporary folder first, so the
 * order of setting the root and loading matters.
 */
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

#include "AudioFixture.h"
#include "platform/resources/Resources.h"

namespace bx::test {
namespace {

class AudioClipTest : public AudioFixture {};

TEST_F(AudioClipTest, OggAndWavClipsLoadByPathWithOrWithoutExtension) {
    // Kept because the WAV at the end of the test lies under this root, not in the temporary
    // folder.
    const std::filesystem::path original = Resources::Root();
    TempDir assets;
    std::filesystem::create_directories(assets.path() / "Sounds");
    SF_INFO info{};
    info.samplerate = 22050;
    info.channels = 2;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* out = sf_open((assets.path() / "Sounds" / "tone.ogg").c_str(), SFM_WRITE, &info);
    // Whether libsndfile can write Vorbis depends on how it was built, so its absence skips the
    // test.
    if (!out) GTEST_SKIP() << "libsndfile here cannot write OGG: " << sf_strerror(nullptr);
    std::vector<float> samples(22050 * 2);
    // Two samples make one frame, and i / 2 gives both the same value: samples 0 and 1 belong to
    // frame 0, samples 2 and 3 to frame 1.
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.5f * std::sin(static_cast<float>(i / 2) * 0.05f);
    sf_writef_float(out, samples.data(), 22050);
    // Closing finishes the file, which must happen before it is loaded.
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

// Headers that promise more than the game will hold: a 42-byte FLAC stream info block
// claiming 17 billion frames, and a WAV of four million frames a second.
TEST_F(AudioClipTest, ClipWhoseHeaderClaimsTooMuchIsLoggedAndPlaysSilence) {
    struct Case {
        const char* file;
        std::vector<unsigned char> bytes;
        const char* logged;
    };
    const std::vector<unsigned char> flac = {'f',  'L',  'a',  'C',  0x80, 0x00, 0x00, 0x22, 0x10, 0x00, 0x10,
                                             0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0a, 0xc4, 0x40, 0xf3,
                                             0xf5, 0x47, 0x6a, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                                             0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    std::vector<unsigned char> wav = {
        'R', 'I', 'F', 'F', 40, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0, 1, 0, 1, 0,
        0,   0,   0,   0,   0,  0, 0, 0, 2,   0,   16,  0,   'd', 'a', 't', 'a', 4,  0, 0, 0, 0, 0, 0, 0};
    const uint32_t rate = 4'000'000, byteRate = rate * 2;
    // Writes both rates into the format chunk, lowest byte first: 4000000 is 0x3D0900, so bytes 24
    // to 27 become 00 09 3D 00. The byte rate is twice the rate, for one channel of 16 bits.
    for (int i = 0; i < 4; ++i) {
        wav[24 + i] = static_cast<unsigned char>(rate >> (8 * i));
        wav[28 + i] = static_cast<unsigned char>(byteRate >> (8 * i));
    }
    const Case cases[] = {
        {"Sounds/huge.wav", flac, "its header claims 17000000000 frames"},
        {"Sounds/fast.wav", wav, "unsupported sample rate 4000000 Hz"},
    };
    TempDir assets;
    std::filesystem::create_directories(assets.path() / "Sounds");
    Resources::SetRoot(assets.path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the load below.
        std::ofstream(assets.path() / c.file, std::ios::binary)
            .write(reinterpret_cast<const char*>(c.bytes.data()),
                   static_cast<std::streamsize>(c.bytes.size()));
        const AudioClip& clip = Audio::Shared().Clip(Audio::Shared().LoadClip(c.file));
        // The refused clip can still be asked for by its id; it just holds no frames.
        EXPECT_FALSE(clip.loaded);
        EXPECT_EQ(clip.frames(), 0u);
        EXPECT_TRUE(logs().Contains(c.file, c.logged));
    }
}

}  // namespace
}  // namespace bx::test
