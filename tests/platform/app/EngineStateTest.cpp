/*
 * Checks that a reset returns engine state shared by the whole process to its defaults. The test
 * first moves the root, the caches and the text scale away from them, so a reset that did nothing
 * would fail.
 */
#include "platform/app/EngineState.h"

#include <gtest/gtest.h>

#include "platform/audio/Audio.h"
#include "platform/render/Textures.h"
#include "platform/resources/Resources.h"
#include "platform/text/Text.h"
#include "support/IsolatedTest.h"
#include "support/WorldFixture.h"

namespace bx {
namespace {

class EngineStateTest : public test::IsolatedTest {};

TEST_F(EngineStateTest, ResetPutsBackTheDefaultRootAndForgetsTexturesClipsAndTheTextScale) {
    // Read before the root is moved, as the value to come back to.
    const std::filesystem::path defaultRoot = Resources::Root();
    test::TempDir elsewhere;
    Resources::SetRoot(elsewhere.path());
    ASSERT_NE(Textures::White(), 0u);
    Audio::Shared().LoadClip("Sounds/nothing");  // kept as silence
    ASSERT_EQ(Audio::Shared().clipCount(), 1u);
    Fonts::SetRasterScale(2);

    ResetEngineState();
    EXPECT_EQ(Resources::Root(), defaultRoot);
    EXPECT_EQ(Textures::Count(), 0u);
    EXPECT_EQ(Audio::Shared().clipCount(), 0u);
    EXPECT_FLOAT_EQ(Fonts::RasterScale(), 1);
}

}  // namespace
}  // namespace bx
