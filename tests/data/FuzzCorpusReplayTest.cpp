// Every committed fuzz input goes through the same checks as in the fuzz targets, so CI keeps
// them passing without a fuzzing compiler.
#include "fuzz/FuzzTargets.h"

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

TEST(FuzzCorpus, EveryProfileInputThatReadsWritesBackToItself) {
    EXPECT_GT(Replay("profile_fuzz", &fuzz::ProfileInput), 0);
}
