// The fighter's animation driver on the standard body: playing by index and by name, the "Hit"
// event's hit record and attack box, and the choice of body.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fighter/BaseCharacter.h"
#include "fighter/animation/BonvexAnimator.h"
#include "fighter/animation/FighterAnimationComponents.h"
#include "fighter/animation/IAttackBox.h"
#include "fighter/animation/IFighterBodyChoice.h"
#include "platform/skeleton/SkeletonAnimator.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/templates/ComponentRegistry.h"
#include "platform/templates/Templates.h"
#include "support/WorldFixture.h"

namespace {

using E = AnimationIndex::eAnimationIndex;

// Drives the animator on a small hand-built fighter and watches it from outside through the
// skeleton's state, the selected hit record, a counting attack box and the captured log. A test
// makes a fighter, plays an animation by index or name, and steps frames until the event it waits
// for has happened. The fixture's pointers refer to the fighter made last, so they are read after
// MakeFighter. The later tests build the fighter from JSON instead, to check how template fields
// and the chosen body work together.
constexpr const char* kStandard = "Skeletons/Fighter_Standard";
constexpr const char* kAlt = "Skeletons/Fighter_Alt";

// Comparing names instead of enum values makes a failed expectation print readable text. The index
// has to be an entry of the name table, as it is used directly as a subscript.
std::string_view NameOf(HitDataIndexName index) {
    return kHitDataIndexNames[static_cast<size_t>(index)];
}

// Stands in for the attack box, which comes with the hit detection.
class CountingAttackBox : public bx::Component, public IAttackBox {
public:
    // Both are running totals that nothing resets by itself, so a test either zeroes them or
    // compares against an earlier reading.
    int activations = 0;
    int deactivations = 0;
    void ActivateAttackBox() override { ++activations; }
    void DeactivateAttackBox() override { ++deactivations; }
};

// Stands in for the game manager's choice of fighters.
class TestBodyChoice : public bx::Component, public IFighterBodyChoice {
public:
    // Zero selects the standard body, so a choice left at its defaults changes nothing for either
    // side.
    int player = 0;
    int npc = 0;
    int skinTextureId(bool isPlayer) const override { return isPlayer ? player : npc; }
};

class AnimatorTest : public bx::test::WorldFixture {
protected:
    // A fighter as the template builds it: the body under "BODY/SPRITE" and the attack box
    // deeper down, under "BODY/ARM". With a hook, the box carries a CountingAttackBox.
    BonvexAnimator* MakeFighter(std::string tag = "PLAYER", bool withBox = true, bool hookedBox = true) {
        bx::GameObject* root = world().CreateObject("Player_Test");
        root->SetTag(std::move(tag));
        character_ = root->AddComponent<BaseCharacter>();
        bx::GameObject* body = world().CreateObject("BODY", root);
        runtime_ = world().CreateObject("SPRITE", body)->AddComponent<bx::SkeletonAnimator>();
        if (withBox) {
            box_ = world().CreateObject("ATK_COLLIDER", world().CreateObject("ARM", body));
            if (hookedBox) counter_ = box_->AddComponent<CountingAttackBox>();
        }
        // The animator is added last because it looks up the character, the skeleton and the
        // attack box as it is added. The tests read these links straight after MakeFighter,
        // without stepping a frame.
        animator_ = root->AddComponent<BonvexAnimator>();
        return animator_;
    }

    // Steps frames until done() holds, at most `seconds`; false when it never did.
    bool StepUntil(const std::function<bool()>& done, float seconds = 1.5f) {
        // The condition is tested before each step, so one that already holds costs no frame. The
        // check after the loop covers the last frame stepped.
        for (float t = 0; t < seconds; t += bx::Time::kFixedStep) {
            if (done()) return true;
            Step();
        }
        return done();
    }

    // The world owns these objects. Calling MakeFighter again redirects the pointers while the
    // earlier fighter stays in the world.
    BaseCharacter* character_ = nullptr;
    bx::SkeletonAnimator* runtime_ = nullptr;
    bx::GameObject* box_ = nullptr;
    CountingAttackBox* counter_ = nullptr;
    BonvexAnimator* animator_ = nullptr;
};

TEST_F(AnimatorTest, FindsItsBodyFighterAndAttackBoxAndStartsOnTheStandardBody) {
    BonvexAnimator* animator = MakeFighter();
    EXPECT_EQ(animator->mSkeletonAnimation, runtime_);
    EXPECT_EQ(animator->mCharacter, character_);
    EXPECT_EQ(animator->mAttackCollider, box_);
    EXPECT_EQ(animator->attackBox(), counter_);
    EXPECT_EQ(animator->mCurrentAnimationIndex, E::IDLE);
    ASSERT_NE(runtime_->data(), nullptr);
    // Equal pointers show that the animator uses the shared skeleton that loading the same path
    // again hands back, not a copy.
    EXPECT_EQ(runtime_->data(), bx::SkeletonData::Load(kStandard).get());
    EXPECT_FALSE(logs().Contains("error"));
}

TEST_F(AnimatorTest, HitEventSelectsTheHitRecordOfTheIndexPlayingAndSwitchesTheBoxOn) {
    struct Case {
        E index;
        HitDataIndexName record;
    };
    // Index and record numbers do not line up: ATK_COMBO_0 selects ATK_COMBO_1, and ATK_COMBO_3 to
    // ATK_COMBO_6 all select ATK_COMBO_4. The four teleport strikes share DASH_ATK.
    const Case cases[] = {
        {E::COUNTER_PREPARE, HitDataIndexName::COUNTER_ATK},
        {E::ATK_COMBO_0, HitDataIndexName::ATK_COMBO_1},
        {E::ATK_COMBO_1, HitDataIndexName::ATK_COMBO_2},
        {E::ATK_COMBO_2, HitDataIndexName::ATK_COMBO_3},
        {E::ATK_COMBO_3, HitDataIndexName::ATK_COMBO_4},
        {E::ATK_COMBO_4, HitDataIndexName::ATK_COMBO_4},
        {E::ATK_COMBO_5, HitDataIndexName::ATK_COMBO_4},
        {E::ATK_COMBO_6, HitDataIndexName::ATK_COMBO_4},
        {E::SUPER_ATK, HitDataIndexName::SUPER_ATK_1},
        {E::SUPER_ATK_DASH, HitDataIndexName::SUPER_ATK_PUSH},
        {E::TELEPORT_ATK_UP, HitDataIndexName::DASH_ATK},
        {E::TELEPORT_ATK_DOWN, HitDataIndexName::DASH_ATK},
        {E::TELEPORT_ATK_FORWARD, HitDataIndexName::DASH_ATK},
        {E::TELEPORT_ATK_BACK, HitDataIndexName::DASH_ATK},
    };
    BonvexAnimator* animator = MakeFighter();
    for (const Case& c : cases) {
        SCOPED_TRACE(AnimationIndex::IndexName(c.index));
        animator->Play(E::IDLE);  // another animation first, so that shared names start again
        // Neighbouring cases can expect the same record, as ATK_COMBO_3 and ATK_COMBO_4 do.
        // Without this reset the second would pass on the value left by the first.
        character_->currentHitDataIndex = HitDataIndexName::NONE;
        counter_->activations = 0;

        animator->Play(c.index);
        ASSERT_TRUE(StepUntil([&] { return counter_->activations > 0; })) << "no \"Hit\" was raised";
        EXPECT_EQ(NameOf(character_->currentHitDataIndex), NameOf(c.record));
    }
    EXPECT_FALSE(logs().Contains("error"));
}

TEST_F(AnimatorTest, HitDuringAnIndexWithoutRecordLogsTheIndexKeepsTheSelectionAndStillSwitchesTheBoxOn) {
    BonvexAnimator* animator = MakeFighter();
    // A known record is selected beforehand, so that keeping it can be told apart from clearing or
    // replacing it.
    character_->currentHitDataIndex = HitDataIndexName::ATK_COMBO_2;

    animator->Play(E::BLOCK, "Atk_Combo_0");  // a strike played under an index that has no record
    ASSERT_TRUE(StepUntil([&] { return counter_->activations > 0; }));

    EXPECT_EQ(NameOf(character_->currentHitDataIndex), "ATK_COMBO_2");
    EXPECT_TRUE(logs().Contains("error", "BLOCK"));
    // The strike raises one "Hit", and it has to produce one message, not one per frame.
    EXPECT_EQ(logs().Count("selects no hit record"), 1u);
}

TEST_F(AnimatorTest, EveryHitOfAnAnimationSwitchesTheBoxOnAgainAndANewAnimationSwitchesItOff) {
    BonvexAnimator* animator = MakeFighter();
    animator->Play(E::SUPER_ATK);  // "Atk_Strong_1" strikes twice
    // Starting an animation already switches the box off, so this count is the baseline for the
    // comparison at the end.
    const int offAtStart = counter_->deactivations;
    EXPECT_GE(offAtStart, 1);
    ASSERT_TRUE(StepUntil([&] { return runtime_->complete(); }));
    EXPECT_EQ(counter_->activations, 2);

    animator->Play(E::IDLE);
    // Exactly one more than the baseline also shows that neither the two hits nor the end of the
    // strike switched the box off; only the new animation did.
    EXPECT_EQ(counter_->deactivations, offAtStart + 1);
}

TEST_F(AnimatorTest, WithoutAnAttackBoxHookTheBoxObjectItselfIsSwitched) {
    BonvexAnimator* animator = MakeFighter("PLAYER", /*withBox=*/true, /*hookedBox=*/false);
    ASSERT_EQ(animator->attackBox(), nullptr);
    animator->Play(E::ATK_COMBO_0);
    // Checked before any frame is stepped, because the start of the strike itself has to turn the
    // object off. Otherwise the wait below could succeed at once without a "Hit".
    EXPECT_FALSE(box_->activeSelf());
    ASSERT_TRUE(StepUntil([&] { return box_->activeSelf(); }));
    animator->Play(E::IDLE);
    EXPECT_FALSE(box_->activeSelf());
}

TEST_F(AnimatorTest, FighterWithoutAttackBoxIsLoggedAndItsHitsStillSelectRecords) {
    BonvexAnimator* animator = MakeFighter("PLAYER", /*withBox=*/false);
    EXPECT_TRUE(logs().Contains("error", "ATK_COLLIDER"));
    animator->Play(E::SUPER_ATK_DASH);
    // There is no counting box in this fighter, so the selected record is the only sign that the
    // "Hit" arrived.
    EXPECT_TRUE(
        StepUntil([&] { return character_->currentHitDataIndex == HitDataIndexName::SUPER_ATK_PUSH; }));
}

TEST_F(AnimatorTest, RequestingTheAnimationAlreadyPlayingDoesNotRestartIt) {
    BonvexAnimator* animator = MakeFighter();
    int starts = 0;
    animator->onAnimationStart = [&](std::string_view) { ++starts; };

    animator->Play(E::ATK_COMBO_3);
    // Ten frames move the track away from zero, so a restart would show as a smaller time.
    Step(10);
    const float time = runtime_->trackTime();
    animator->Play(E::ATK_COMBO_3);
    EXPECT_FLOAT_EQ(runtime_->trackTime(), time);
    EXPECT_EQ(starts, 1);

    // Another index with the same name keeps it running but decides the next hit record.
    animator->Play(E::DEAD);
    Step(5);
    const float dying = runtime_->trackTime();
    animator->Play(E::FALL);
    EXPECT_EQ(animator->CurrentAnimationName(), "Hit_die");
    EXPECT_FLOAT_EQ(runtime_->trackTime(), dying);
    EXPECT_EQ(animator->mCurrentAnimationIndex, E::FALL);
    // One start for ATK_COMBO_3 and one for "Hit_die"; the change from DEAD to FALL adds none
    // because the name stays the same.
    EXPECT_EQ(starts, 2);
}

TEST_F(AnimatorTest, OnlyIdleLoopsAndAStrikeThatEndsHoldsItsLastPose) {
    BonvexAnimator* animator = MakeFighter();
    animator->Play(E::IDLE);
    EXPECT_EQ(animator->CurrentAnimationName(), "idle_3_1");
    EXPECT_TRUE(runtime_->looping());

    animator->Play(E::ATK_COMBO_0);
    EXPECT_FALSE(runtime_->looping());
    ASSERT_TRUE(StepUntil([&] { return runtime_->complete(); }));
    // Thirty more frames give the animator the chance to fall back to idle by itself, which it
    // must not do.
    Step(30);
    EXPECT_EQ(animator->CurrentAnimationName(), "Atk_Combo_0");
    EXPECT_TRUE(runtime_->complete());

    // By name: the idle name loops whoever asks for it.
    animator->Play("idle_3_1");
    EXPECT_TRUE(runtime_->looping());
}

TEST_F(AnimatorTest, ListenersHearEventsAfterTheHitRecordIsSelected) {
    BonvexAnimator* animator = MakeFighter();
    std::vector<std::string> heard;
    // The record is read at the moment of the call. If listeners were told before the selection,
    // the first entry would not yet carry ATK_COMBO_2.
    animator->onAnimationEvent = [&](std::string_view animation, std::string_view event) {
        heard.push_back(std::string(animation) + ":" + std::string(event) + ":" +
                        std::string(NameOf(character_->currentHitDataIndex)));
    };
    int completed = 0;
    animator->onAnimationComplete = [&](std::string_view) { ++completed; };

    animator->Play(E::ATK_COMBO_1);
    ASSERT_TRUE(StepUntil([&] { return completed > 0; }));
    animator->Play(E::NORMAL_SKILL_0);  // raises "Release", which selects nothing
    ASSERT_TRUE(StepUntil([&] { return completed > 1; }));

    // The index ATK_COMBO_1 plays "Atk_Combo_7", so index and animation numbers differ here too.
    // The second entry still shows ATK_COMBO_2 because "Release" leaves the earlier selection
    // alone.
    const std::vector<std::string> expected = {"Atk_Combo_7:Hit:ATK_COMBO_2",
                                               "Normal_Skill_0:Release:ATK_COMBO_2"};
    EXPECT_EQ(heard, expected);
}

TEST_F(AnimatorTest, TheBodyFollowsTheChosenFightersSkinTextureId) {
    struct Case {
        const char* tag;
        int player, npc;
        const char* body;
    };
    // The tag decides which id counts. With player 1 and npc 0, "PLAYER" gets the alternative body
    // while an untagged fighter reads the npc id and stays on the standard one.
    const Case cases[] = {
        {"PLAYER", 0, 1, kStandard},
        {"PLAYER", 1, 0, kAlt},
        {"Untagged", 1, 0, kStandard},
        {"Untagged", 0, 2, kAlt},  // any non-zero id is the alternative body
    };
    auto* choice = world().CreateObject("[@GameManager]")->AddComponent<TestBodyChoice>();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " " + std::to_string(c.player) + "/" + std::to_string(c.npc));
        // The ids are set before the fighter is made, since the body is chosen while the animator
        // is being added.
        choice->player = c.player;
        choice->npc = c.npc;
        MakeFighter(c.tag);
        ASSERT_NE(runtime_->data(), nullptr);
        EXPECT_EQ(runtime_->data()->file(), bx::SkeletonData::Load(c.body)->file());
    }
}

TEST_F(AnimatorTest, AnAlternativeBodyThatIsNotListedFallsBackToTheStandardOneWithAnError) {
    world().CreateObject("[@GameManager]")->AddComponent<TestBodyChoice>()->player = 1;
    bx::GameObject* root = world().CreateObject("Player_Test");
    root->SetTag("PLAYER");
    runtime_ = world().CreateObject("SPRITE", root)->AddComponent<bx::SkeletonAnimator>();
    world().CreateObject("ATK_COLLIDER", root);
    // Fields are set before waking, as a template does.
    auto animator = std::make_unique<BonvexAnimator>();
    // The list has one entry while the choice asks for the alternative body, so the animator has
    // to fall back.
    animator->SkeletonData = {kStandard};
    // Ownership passes to the root here, so the local pointer must not be used afterwards; the
    // animator is reached through the object from then on.
    root->AttachComponent(std::move(animator));
    root->WakeComponents();

    EXPECT_TRUE(logs().Contains("error", "SkeletonData"));
    EXPECT_EQ(runtime_->data(), bx::SkeletonData::Load(kStandard).get());
}

class AnimatorTemplateTest : public AnimatorTest {
protected:
    void SetUp() override {
        AnimatorTest::SetUp();
        // Templates name components by type, so the skeleton and animation types have to be
        // registered before a test instantiates one.
        bx::RegisterSkeletonComponents(bx::ComponentRegistry::Shared());
        RegisterFighterAnimationComponents(bx::ComponentRegistry::Shared());
    }

    bx::GameObject* Instantiate(const char* animatorFields) {
        bx::Json animator = bx::Json::parse(animatorFields);
        // The type is added here so that a test passes only the fields it is about.
        animator["type"] = "BonvexAnimator";
        // The inner braces around the animator make a one-element array, which is the form the
        // component list needs.
        bx::Json doc = {{"name", "PLAYER"}, {"tag", "PLAYER"}, {"components", {animator}}};
        // The body names a skeleton of its own, as an author previewing it would.
        doc["children"] = bx::Json::parse(R"([{ "name": "BODY", "children": [
            { "name": "SPRITE", "components": [{ "type": "SkeletonAnimator", "skeleton": "Skeletons/DemoStick" }] },
            { "name": "ATK_COLLIDER", "active": false } ] }])");
        // The path is only a label for this in-memory document; messages about its fields carry
        // it, and the last test looks for it.
        return bx::Templates::InstantiateJson(world(), doc, "Characters/PLAYER.json");
    }
};

TEST_F(AnimatorTemplateTest, TheChosenBodyReplacesTheOneTheTemplateShows) {
    world().CreateObject("[@GameManager]")->AddComponent<TestBodyChoice>()->player = 1;
    bx::GameObject* fighter =
        Instantiate(R"({ "SkeletonData": ["Skeletons/Fighter_Standard", "Skeletons/Fighter_Alt"] })");
    ASSERT_NE(fighter, nullptr);
    auto* body = fighter->GetComponentInChildren<bx::SkeletonAnimator>(true);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->data(), bx::SkeletonData::Load(kAlt).get());
    // The template marks ATK_COLLIDER as inactive, so this also shows that the animator finds a
    // box that is switched off.
    EXPECT_NE(fighter->GetComponent<BonvexAnimator>()->mAttackCollider, nullptr);
    EXPECT_FALSE(logs().Contains("error"));
}

TEST_F(AnimatorTemplateTest, AnUnloadableSkeletonIsLoggedWithTheFileAndField) {
    // No game manager exists here, so the standard body would be used, yet the second entry must
    // still be reported. Listed skeletons are checked even when they are not chosen.
    Instantiate(R"({ "SkeletonData": ["Skeletons/Fighter_Standard", "Skeletons/NoSuchBody"] })");
    EXPECT_TRUE(logs().Contains("Characters/PLAYER.json", "SkeletonData"));
}

}  // namespace
