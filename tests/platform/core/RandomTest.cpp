/*
 * Checks a seeded generator for repeatable sequences, range limits and even spread. The seeds are
 * fixed, so the statistical checks give the same result on each run, and the tolerances on counts
 * and means lie several standard deviations out. The last test draws through the world instead, to
 * check that a restart begins the same sequence again.
 */
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "support/WorldFixture.h"

namespace bx {
namespace {

constexpr int kDraws = 100000;

TEST(Random, FixedSeedReproducesTheSameSequence) {
    Random a(7), b(7), other(8);
    std::vector<uint32_t> first, second, third;
    for (int i = 0; i < 64; ++i) {
        first.push_back(a.NextU32());
        second.push_back(b.NextU32());
        third.push_back(other.NextU32());
    }
    EXPECT_EQ(first, second);
    EXPECT_NE(first, third);

    // By now a is 64 draws into its sequence, so matching first[0] needs the state fully reset.
    a.Seed(7);
    EXPECT_EQ(a.NextU32(), first[0]) << "reseeding starts over";
}

TEST(Random, ZeroSeedStillGivesAVaryingSequence) {
    Random r(0);
    uint32_t first = r.NextU32();
    bool varies = false;
    // A generator stuck on one value would leave varies false.
    for (int i = 0; i < 8; ++i) varies |= r.NextU32() != first;
    EXPECT_TRUE(varies);
}

TEST(Random, IntegerRangeExcludesMaxAndHitsEveryValue) {
    struct Case {
        int min, max;
    };
    const Case cases[] = {{0, 2}, {-3, 4}, {10, 11}, {-1000, 1000}};
    Random r(42);
    for (const Case& c : cases) {
        // One counter per value, indexed by v - min, so -3 lands in slot 0 of the second case. The
        // widest case has 2000 values, about 50 draws for each. The assertions ahead of the
        // increment keep the index inside the vector.
        std::vector<int> seen(static_cast<size_t>(c.max - c.min), 0);
        for (int i = 0; i < kDraws; ++i) {
            int v = r.Range(c.min, c.max);
            ASSERT_GE(v, c.min) << c.min << ".." << c.max;
            ASSERT_LT(v, c.max) << c.min << ".." << c.max;
            ++seen[static_cast<size_t>(v - c.min)];
        }
        for (size_t i = 0; i < seen.size(); ++i)
            EXPECT_GT(seen[i], 0) << "value " << c.min + int(i) << " never drawn";
    }

    // An empty or reversed range gives min; the widest range does not overflow.
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, -5), 5);
    for (int i = 0; i < 1000; ++i) {
        // The width of this range is 4294967295, more than an int can hold.
        int v = r.Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
    }
}

TEST(Random, IntegerRangeIsUniform) {
    Random r(3);
    int counts[6] = {};
    for (int i = 0; i < 60000; ++i) ++counts[r.Range(0, 6)];
    // A count has a standard deviation of about 91, so 500 is more than five of them.
    for (int c : counts) EXPECT_NEAR(c, 10000, 500);
}

TEST(Random, FloatRangeStaysWithinBothEnds) {
    struct Case {
        float min, max;
    };
    // Floats near 100 are about 7.6e-6 apart, so 100 to 100.001 holds only some 130 values and
    // rounding matters at both ends. With 3 to 3 the span is 0 and the draw must be exactly 3.
    const Case cases[] = {{0, 1}, {-2.5f, 2.5f}, {0.1f, 0.3f}, {100, 100.001f}, {3, 3}};
    Random r(99);
    for (const Case& c : cases) {
        float lowest = c.max, highest = c.min;
        double sum = 0;
        for (int i = 0; i < kDraws; ++i) {
            float v = r.Range(c.min, c.max);
            ASSERT_GE(v, c.min) << c.min << ".." << c.max;
            ASSERT_LE(v, c.max) << c.min << ".." << c.max;
            lowest = std::min(lowest, v);
            highest = std::max(highest, v);
            sum += v;
        }
        float span = c.max - c.min;
        EXPECT_LE(lowest - c.min, span * 0.01f) << "reaches near min";
        EXPECT_LE(c.max - highest, span * 0.01f) << "reaches near max";
        EXPECT_NEAR(sum / kDraws, (c.min + c.max) / 2.0, span * 0.01 + 1e-4) << "centred";
    }
}

TEST(Random, PointsInTheUnitCircleAndSphereStayInsideAndSpread) {
    Random r(5);
    int quadrants[4] = {};
    for (int i = 0; i < 20000; ++i) {
        Vec2 p = r.InsideUnitCircle();
        ASSERT_LE(p.Dot(p), 1.0f);
        // Negative x adds 1 and negative y adds 2, so (-0.5, 0.5) counts in slot 1.
        ++quadrants[(p.x < 0 ? 1 : 0) + (p.y < 0 ? 2 : 0)];
    }
    for (int q : quadrants) EXPECT_NEAR(q, 5000, 400);

    double meanZ = 0;
    for (int i = 0; i < 20000; ++i) {
        Vec3 p = r.InsideUnitSphere();
        ASSERT_LE(p.x * p.x + p.y * p.y + p.z * p.z, 1.0f);
        meanZ += p.z;
    }
    EXPECT_NEAR(meanZ / 20000, 0, 0.02);
}

using WorldRandom = test::WorldFixture;

TEST_F(WorldRandom, WorldsWithTheSameSeedDrawTheSameNumbers) {
    std::vector<int> first;
    for (int i = 0; i < 16; ++i) first.push_back(world().random().Range(0, 1000));
    RestartWorld();
    std::vector<int> again;
    for (int i = 0; i < 16; ++i) again.push_back(world().random().Range(0, 1000));
    EXPECT_EQ(first, again);
}

}  // namespace
}  // namespace bx
