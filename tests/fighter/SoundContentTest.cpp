// The shipped sounds: every clip a power-level record names is a WAV the game can decode, of a
// sensible length and level; looped clips wrap around without a click, one-shots start and end
// at silence; and the files on disk are what tools/synth_sounds.py writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "fighter/data/CharacterInfoLibrary.h"
#include "platform/audio/AudioClip.h"
#include "platform/resources/Resources.h"
#include "support/GeneratorCheck.h"
#include "support/IsolatedTest.h"

namespace {

namespace fs = std::filesystem;

struct Referenced {
    bool isLoop = false;
    std::string firstRecord;  // a record that names the clip, for the failure message
};

// Every clip named by any record under CharacterInfo/, bases included, as the game reads it
// (with the record's bases merged in).
std::map<std::string, Referenced> ReferencedClips() {
    std::map<std::string, Referenced> clips;
    const fs::path folder = fs::path(BRAWLIX_SOURCE_ASSETS) / "CharacterInfo";
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        const std::string name = entry.path().lexically_relative(folder).replace_extension().generic_string();
        for (const SoundData& sound : CharacterInfoLibrary::Load(name)->soundData) {
            auto [it, added] = clips.try_emplace(sound.clip, Referenced{sound.isLoop, name});
            it->second.isLoop = it->second.isLoop || sound.isLoop;
        }
    }
    return clips;
}

bool IsRiffWave(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    char header[12] = {};
    in.read(header, sizeof header);
    return in && std::string(header, 4) == "RIFF" && std::string(header + 8, 4) == "WAVE";
}

float Peak(const std::vector<float>& samples) {
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    return peak;
}

float Rms(std::vector<float>::const_iterator from, std::vector<float>::const_iterator to) {
    double sum = 0;
    for (auto it = from; it != to; ++it) sum += static_cast<double>(*it) * *it;
    return from == to ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(to - from)));
}

// Whether a clip can loop without a click: the jump from the last sample back to the first is
// no bigger than the ordinary sample-to-sample steps inside it, and neither end fades out (a
// faded loop dips in level every time it wraps around).
bool WrapsCleanly(const std::vector<float>& x) {
    if (x.size() < 8) return false;
    std::vector<float> steps;
    steps.reserve(x.size() - 1);
    for (size_t i = 1; i < x.size(); ++i) steps.push_back(std::abs(x[i] - x[i - 1]));
    const size_t at = steps.size() * 99 / 100;
    std::nth_element(steps.begin(), steps.begin() + static_cast<long>(at), steps.end());
    const bool noJump = std::abs(x.front() - x.back()) <= 2.0f * steps[at] + 1e-3f;
    const long edge = static_cast<long>(std::min<size_t>(882, x.size() / 4));  // 20 ms
    const float whole = Rms(x.begin(), x.end());
    const bool noFade =
        Rms(x.begin(), x.begin() + edge) >= 0.3f * whole && Rms(x.end() - edge, x.end()) >= 0.3f * whole;
    return noJump && noFade;
}

struct Limits {
    double minSeconds;
    double maxSeconds;
};

// Decodes file with the game's own loader and checks what every shipped clip must be.
void ExpectPlayable(const fs::path& file, bool isLoop, Limits limits, const std::string& what) {
    ASSERT_TRUE(fs::is_regular_file(file)) << what << ": " << file << " is missing";
    EXPECT_TRUE(IsRiffWave(file)) << what << ": not a WAV file";
    bx::AudioClip clip;
    std::string error;
    ASSERT_TRUE(bx::DecodeClipFile(file, clip, &error)) << what << ": " << error;
    EXPECT_EQ(clip.channels, 1) << what;
    EXPECT_EQ(clip.sampleRate, 44100) << what;
    EXPECT_GE(clip.seconds(), limits.minSeconds) << what << ": too short";
    EXPECT_LE(clip.seconds(), limits.maxSeconds) << what << ": too long";
    const float peak = Peak(clip.samples);
    EXPECT_GT(peak, 0.5f) << what << ": too quiet";
    EXPECT_LT(peak, 0.9f) << what << ": no headroom left";
    if (clip.samples.empty()) return;
    if (isLoop) {
        EXPECT_TRUE(WrapsCleanly(clip.samples)) << what << ": the loop clicks where it wraps around";
    } else {
        EXPECT_LT(std::abs(clip.samples.front()), 0.01f) << what << ": starts with a click";
        EXPECT_LT(std::abs(clip.samples.back()), 0.01f) << what << ": ends with a click";
    }
}

class ShippedSounds : public bx::test::IsolatedTest {};

TEST(SoundLoopCheck, TellsALoopThatWrapsFromOneCutMidWaveOrFadedOut) {
    struct Case {
        double cycles;      // of a sine over the clip
        double fadeOutEnd;  // fraction of the clip faded out at its end
        bool wraps;
    };
    for (const Case& c : {Case{440.0, 0.0, true}, Case{440.25, 0.0, false}, Case{440.75, 0.0, false},
                          Case{440.0, 0.1, false}}) {
        SCOPED_TRACE(testing::Message() << c.cycles << " cycles, fade " << c.fadeOutEnd);
        std::vector<float> x(44100);
        const double n = static_cast<double>(x.size());
        for (size_t i = 0; i < x.size(); ++i) {
            const double t = static_cast<double>(i) / n;
            const double fade = c.fadeOutEnd > 0 ? std::clamp((1.0 - t) / c.fadeOutEnd, 0.0, 1.0) : 1.0;
            x[i] = static_cast<float>(0.7 * fade * std::sin(2 * std::numbers::pi * c.cycles * t));
        }
        EXPECT_EQ(WrapsCleanly(x), c.wraps);
    }
}

TEST_F(ShippedSounds, EveryClipTheFighterRecordsNameIsAPlayableWav) {
    const auto clips = ReferencedClips();
    ASSERT_GE(clips.size(), 18u) << "every fighter sound kind should have a clip";
    for (const auto& [path, use] : clips) {
        SCOPED_TRACE(path);
        std::string error;
        const fs::path file = bx::ResolveClipFile(path, &error);
        ASSERT_FALSE(file.empty()) << use.firstRecord << ": soundData clip '" << path << "': " << error;
        // A held charge loops for as long as the button is held; a one-shot is a moment.
        const Limits limits = use.isLoop ? Limits{0.5, 10.0} : Limits{0.03, 4.0};
        ExpectPlayable(file, use.isLoop, limits, use.firstRecord + ": " + path);
    }
}

TEST_F(ShippedSounds, InterfaceSoundsArePlayableAndMusicLoopsWrapCleanly) {
    const fs::path sounds = fs::path(BRAWLIX_SOURCE_ASSETS) / "Sounds";
    for (const char* name :
         {"back", "fight", "ready", "ko", "click", "choose", "vs1", "vs2", "you_win", "you_lose"}) {
        ExpectPlayable(sounds / "Menu" / (std::string(name) + ".wav"), false, {0.02, 4.0}, name);
    }
    for (const char* name : {"main", "battle"}) {
        ExpectPlayable(sounds / "Music" / (std::string(name) + ".wav"), true, {8.0, 20.0}, name);
    }
}

TEST(SoundGenerator, FilesOnDiskMatchWhatTheGeneratorWrites) {
    const auto current = bx::test::GeneratedFilesAreCurrent("synth_sounds.py");
    if (!current) GTEST_SKIP() << "python3 is not installed";
    EXPECT_TRUE(*current) << "assets/Sounds is out of date: run tools/synth_sounds.py";
}

}  // namespace
