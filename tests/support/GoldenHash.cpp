/*
 * Reduces a run's record to its SHA-256 and compares that with the hash stored for its area and
 * name, or stores it when asked to update.
 */
#include "support/GoldenHash.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/device/Sha256.h"

namespace bx::test {

std::string HashOf(std::string_view record) {
    return Sha256::Hex(Sha256::Of(record));
}

void ExpectMatchesGoldenHash(std::string_view record, const std::string& area, const std::string& name) {
    const std::filesystem::path golden =
        std::filesystem::path(BRAWLIX_TEST_DATA) / "golden" / area / (name + ".sha256");
    const std::string actual = HashOf(record);
    // Being set is enough: even an empty value or 0 rewrites the hash.
    if (std::getenv("BRAWLIX_UPDATE_GOLDEN")) {
        std::filesystem::create_directories(golden.parent_path());
        std::ofstream(golden, std::ios::binary | std::ios::trunc) << actual << "\n";
        // Also returns from this function, so the comparison is not reached.
        GTEST_SKIP() << "hash rewritten: " << golden;
    }
    std::ifstream in(golden, std::ios::binary);
    // Stays empty for a missing file as for an empty one; reading with >> drops the final newline.
    std::string expected;
    in >> expected;
    ASSERT_FALSE(expected.empty()) << "missing hash " << golden << " (BRAWLIX_UPDATE_GOLDEN=1 writes it)";
    EXPECT_EQ(actual, expected) << area << "/" << name
                                << ": the run changed; if on purpose, rewrite the hash with "
                                   "BRAWLIX_UPDATE_GOLDEN=1 and say what changed";
}

}  // namespace bx::test
