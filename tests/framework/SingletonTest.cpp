/*
 * Checks two singleton bases that build their instance on first use: one keeps it as a component
 * in the current world, the other as a plain object until reset. Both sample classes hold a
 * counter starting at 0, so a count back at 0 reveals a fresh instance.
 */
#include "framework/Singleton.h"
#include "framework/SingletonMono.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

namespace {

class Scoreboard : public Orvelkit::SingletonMono<Scoreboard> {
public:
    int points = 0;
};

class Registry : public Orvelkit::Singleton<Registry> {
public:
    int entries = 0;
};

class SingletonMonoTest : public bx::test::WorldFixture {};

TEST_F(SingletonMonoTest, WithoutAnInstanceIOneCreatesAnObjectNamedAfterTheClass) {
    Scoreboard& first = Scoreboard::I();
    first.points = 3;
    EXPECT_EQ(first.gameObject().name(), "[@Scoreboard]");
    EXPECT_EQ(&Scoreboard::I(), &first);
    // A second access that built another object would make this 2.
    EXPECT_EQ(world().ObjectCount(), 1u);
}

TEST_F(SingletonMonoTest, AnInstanceAlreadyInTheSceneIsTheOneUsed) {
    auto* placed = world().CreateObject("Boot")->AddComponent<Scoreboard>();
    EXPECT_EQ(&Scoreboard::I(), placed);
    EXPECT_EQ(world().Find("[@Scoreboard]"), nullptr);
}

TEST_F(SingletonMonoTest, ADestroyedInstanceIsReplacedAndANewWorldHasItsOwn) {
    Scoreboard::I().points = 5;
    world().Destroy(&Scoreboard::I().gameObject());
    Step(1);
    EXPECT_EQ(Scoreboard::I().points, 0);
    RestartWorld();
    EXPECT_EQ(Scoreboard::I().points, 0);
}

TEST(Singleton, IsCreatedOnFirstUseAndCanBeDroppedForAFreshOne) {
    // The instance outlives a single test, so one left from earlier use would make Exists() true.
    Registry::ResetInstance();
    EXPECT_FALSE(Registry::Exists());
    Registry::I().entries = 2;
    EXPECT_EQ(Registry::I().entries, 2);
    Registry::ResetInstance();
    EXPECT_EQ(Registry::I().entries, 0);
}

}  // namespace
