// Every committed fuzz input goes through the same checks as in the fuzz targets, so CI keeps
// them passing without a fuzzing compiler.
#include "fuzz/FuzzTargets.h"
#include "fuzz/LanguageFuzzTarget.h"
#include "fuzz/LoaderFuzzTargets.h"
#include "fuzz/ReplayFuzzTarget.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

int Replay(const std::string& target, bool (*check)(const uint8_t*, size_t)) {
    int inputs = 0;
    for (const auto& entry :
         fs::directory_iterator(fs::path(BRAWLIX_TEST_DATA) / "fuzz" / "corpus" / target)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        const std::string input = bytes.str();
        EXPECT_TRUE(check(reinterpret_cast<const uint8_t*>(input.data()), input.size())) << entry.path();
        ++inputs;
    }
    return inputs;
}

}  // namespace

TEST(FuzzCorpus, EverySaveContainerInputDecodesOrIsRefusedWithAReason) {
    EXPECT_GT(Replay("save_container_fuzz", &fuzz::SaveContainerInput), 0);
}

TEST(FuzzCorpus, EveryLanguageFileInputIsRefusedWithAReasonOrReadsBackToItself) {
    EXPECT_GT(Replay("language_file_fuzz", &fuzz::LanguageFileInput), 0);
}

TEST(FuzzCorpus, EveryProfileInputThatReadsWritesBackToItself) {
    EXPECT_GT(Replay("profile_fuzz", &fuzz::ProfileInput), 0);
}

TEST(FuzzCorpus, EveryReplayInputIsRefusedWithAReasonOrWritesBackToItself) {
    EXPECT_GT(Replay("replay_fuzz", &fuzz::ReplayFileInput), 0);
}

// The loaders of editable files, each in a scratch assets root that is gone after the test.
TEST(FuzzCorpus, EveryEditableFileInputLoadsOrIsRefusedWithoutBreakingTheGame) {
    struct Target {
        const char* corpus;
        bool (*check)(const uint8_t*, size_t);
    };
    const Target targets[] = {
        {"template_fuzz", &fuzz::TemplateInput},
        {"particle_emitter_fuzz", &fuzz::ParticleEmitterInput},
        {"skeleton_fuzz", &fuzz::SkeletonInput},
        {"character_info_fuzz", &fuzz::CharacterInfoInput},
        {"config_table_fuzz", &fuzz::ConfigTableInput},
        {"preferences_fuzz", &fuzz::PreferencesInput},
        {"keyboard_layout_fuzz", &fuzz::KeyboardLayoutInput},
        {"sound_clip_fuzz", &fuzz::SoundClipInput},
    };
    bx::log::Capture quiet;  // malformed inputs log; that is what they are for
    fuzz::LoaderSandbox sandbox;
    for (const auto& target : targets) {
        SCOPED_TRACE(target.corpus);
        EXPECT_GT(Replay(target.corpus, target.check), 0);
    }
}
