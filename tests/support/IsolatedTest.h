#pragma once
// Tests share one process (a test program runs whole, in any order, more than once): the
// process's shared state (asset root and caches, textures, audio, tables, singletons) is reset
// before and after each test, so none sees what another left.
#include <gtest/gtest.h>

namespace bx::test {

// Puts the game's and the engine's process-wide state back as a fresh run finds it; it reads
// nothing from the data directory. Suite-wide fixtures call it around their shared loads.
void ResetSharedState();

class IsolatedTest : public ::testing::Test {
protected:
    void SetUp() override { ResetSharedState(); }
    void TearDown() override { ResetSharedState(); }
};

}  // namespace bx::test
