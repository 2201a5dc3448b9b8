// The animation table against the shipped fighter bodies: every index names an animation that
// both skeletons carry.
#include <gtest/gtest.h>

#include "fighter/animation/AnimationIndex.h"
#include "platform/skeleton/SkeletonData.h"
#include "support/WorldFixture.h"

namespace {

using eAnimationIndex = AnimationIndex::eAnimationIndex;

// Looks up each table index by name in both skeletons, where a result below zero means the body
// lacks it, and then tries the table's own lookups with values outside its range.
class AnimationIndexContent : public bx::test::WorldFixture {};

TEST_F(AnimationIndexContent, EveryIndexNamesAnAnimationOfBothFighterBodies) {
    for (const char* body : {"Skeletons/Fighter_Standard", "Skeletons/Fighter_Alt"}) {
        const auto data = bx::SkeletonData::Load(body);
        ASSERT_NE(data, nullptr) << body;
        for (size_t i = 0; i < AnimationIndex::kCount; ++i) {
            const auto index = static_cast<eAnimationIndex>(i);
            const std::string_view name = AnimationIndex::FindAnimationName(index);
            EXPECT_GE(data->FindAnimation(name), 0)
                << body << " lacks \"" << name << "\" of " << AnimationIndex::IndexName(index);
        }
    }
    // A lookup that logged an error but still returned something usable would pass the checks
    // above, so the log is checked as well.
    EXPECT_FALSE(logs().Contains("error"));
}

TEST(AnimationIndex, ValuesOutsideTheTableHaveNoAnimation) {
    // The values 38 and -1 lie on either side of the table, so both ends of the range check are
    // exercised.
    EXPECT_EQ(AnimationIndex::FindAnimationName(static_cast<eAnimationIndex>(38)), "");
    EXPECT_EQ(AnimationIndex::FindAnimationName(static_cast<eAnimationIndex>(-1)), "");
    EXPECT_EQ(AnimationIndex::IndexName(static_cast<eAnimationIndex>(38)), "?");
}

}  // namespace
