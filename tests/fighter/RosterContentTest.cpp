// The whole roster as a player meets it: every fighter of the fighter table at every power level
// is built from the fighter template, shows its level's skin, and plays every animation of the
// animation table to its end with each "Hit" of the strike animations firing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fighter/ShippedFighterTable.h"
#include "fighter/animation/AnimationIndex.h"
#include "fighter/animation/BonvexAnimator.h"
#include "fighter/animation/FighterAnimationComponents.h"
#include "fighter/data/CharacterInfoLibrary.h"
#include "fighter/hit/FighterHitComponents.h"
#include "fighter/movement/FighterMovementComponents.h"
#include "fighter/player/PlayerComponents.h"
#include "fighter/player/PlayerControl.h"
#include "framework/GameConfig.h"
#include "platform/resources/Resources.h"
#include "platform/skeleton/SkeletonAnimator.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/templates/ComponentRegistry.h"
#include "platform/templates/Templates.h"
#include "skills/effects/EffectComponents.h"
#include "skills/stage/IStageBounds.h"
#include "support/WorldFixture.h"

namespace {

// Builds one fighter object per table entry and drives its skeleton directly, without stepping the
// world between animations. For each level it swaps the skin, then plays each animation in one
// large time step while two callbacks count "Hit" events and completions. The expected hit count
// comes from the event keys in the skeleton data, so changed animations need no change here. The
// stage with its wide bounds has to exist before the first fighter is built, and each fighter is
// destroyed before the next one is made.
class OpenStage : public bx::Component, public IStageBounds {
public:
    StageBounds stageBounds() const override { return {.left = -200, .right = 200, .sky = 150, .ground = 0}; }
};

class RosterContent : public bx::test::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        bx::ComponentRegistry& registry = bx::ComponentRegistry::Shared();
        RegisterFighterMovementComponents(registry);
        RegisterFighterAnimationComponents(registry);
        RegisterFighterHitComponents(registry);
        RegisterEffectComponents(registry);
        RegisterPlayerComponents(registry);
        bx::GameObject* stage = world().CreateObject("Stage");
        stage->SetTag("MAP");
        stage->AddComponent<OpenStage>();
    }
};

TEST_F(RosterContent, EveryFighterAtEveryLevelPlaysEveryAnimationToItsEndWithItsHits) {
    std::vector<fighter_test::TableFighter> roster = fighter_test::ShippedTableFighters();
    // A lower bound, so the roster can grow without touching the test. It also catches a missing
    // table, for which the helper returns an empty list.
    ASSERT_GE(roster.size(), 36u);

    for (const fighter_test::TableFighter& fighter : roster) {
        SCOPED_TRACE(fighter.name);
        std::vector<const CharacterInfo*> levels;
        for (const std::string& level : fighter.levels) levels.push_back(CharacterInfoLibrary::Load(level));
        ASSERT_FALSE(levels.empty());

        bx::GameObject* object = bx::Templates::Instantiate(world(), GameConfig::PLAYER_TEMPLATE_PATH);
        ASSERT_NE(object, nullptr);
        auto* player = object->GetComponent<PlayerControl>();
        ASSERT_NE(player, nullptr);
        player->InitFighter(levels);
        ASSERT_NE(player->animator, nullptr);
        bx::SkeletonAnimator* body = player->animator->mSkeletonAnimation;
        ASSERT_NE(body, nullptr);
        const bx::SkeletonData* data = body->data();
        ASSERT_NE(data, nullptr);

        // The callbacks hold these counters by reference, so they are declared outside the level
        // loop and live until the fighter has been destroyed and the world stepped.
        int hits = 0, completes = 0;
        player->animator->onAnimationEvent = [&](std::string_view, std::string_view event) {
            if (event == "Hit") ++hits;
        };
        player->animator->onAnimationComplete = [&](std::string_view) { ++completes; };

        for (size_t level = 0; level < levels.size(); ++level) {
            SCOPED_TRACE(fighter.levels[level]);
            // One object serves all levels of a fighter; only its skin changes here.
            player->animator->ChangeSkin(levels[level]->animatorController);
            for (size_t i = 0; i < AnimationIndex::kCount; ++i) {
                std::string_view name = AnimationIndex::sAnimationName[i];
                SCOPED_TRACE(std::string(AnimationIndex::sIndexName[i]));
                int index = data->FindAnimation(name);
                // A negative index means the body lacks the animation, and the index is used to
                // subscript the list right after, so the test has to stop here.
                ASSERT_GE(index, 0) << "animation missing from the body";
                const bx::AnimationData& animation = data->animations()[index];
                int expectedHits = 0;
                // Each comparison adds 0 or 1. For an animation with two "Hit" keys and one
                // "Release" key the sum is 2.
                for (const bx::EventKey& key : animation.events)
                    expectedHits += data->eventNames()[key.event] == "Hit";

                hits = completes = 0;
                // As the driver plays it: the index decides which hit record a "Hit" selects.
                player->animator->mCurrentAnimationIndex = static_cast<AnimationIndex::eAnimationIndex>(i);
                // Several indices can share a name, as DEAD and FALL share "Hit_die". Forcing the
                // start makes each index play from the beginning even when that name is already on
                // the body.
                body->Play(name, false, /*force=*/true);
                // The extra 0.05 s carries the track past its end: a 0.5 s animation is advanced
                // by 0.55 s. As it does not loop, exactly one completion is expected.
                body->Advance(animation.duration + 0.05f);  // one large step: events it jumps over still fire
                EXPECT_EQ(hits, expectedHits);
                EXPECT_EQ(completes, 1);
            }
        }
        world().Destroy(object);
        Step();
    }
    // The log is not cleared during the test, so this single check covers the whole roster.
    EXPECT_FALSE(logs().Contains("error")) << "no fighter, level, skin or animation is missing";
}

}  // namespace
