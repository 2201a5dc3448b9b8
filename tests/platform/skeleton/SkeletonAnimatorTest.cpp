// The skeletal animation runtime: track 0, events and completion, skins, curves, mirroring and
// the loader's errors. Poses are checked through the bones' world transforms, without drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/skeleton/Afterimage.h"
#include "platform/skeleton/SkeletonAnimator.h"
#include "platform/templates/ComponentRegistry.h"
#include "platform/templates/Templates.h"
#include "support/WorldFixture.h"

namespace bx::test {
namespace {

// One arm of length 1 along +x, a fist on it, and a few small animations.
const char* kSkeletonJson = R"({
  "bones": [ { "name": "root" }, { "name": "arm", "parent": "root", "length": 1 } ],
  "slots": [ { "name": "arm", "bone": "arm", "attachment": "stick" },
             { "name": "fist", "bone": "arm", "attachment": "fist", "color": "#FFFFFF" } ],
  "skins": {
    "default": { "arm": { "stick": { "type": "capsule", "radius": 0.1 } },
                 "fist": { "fist": { "type": "circle", "radius": 0.2, "x": 1 },
                           "fistBig": { "type": "circle", "radius": 0.4, "x": 1 } } },
    "red": { "arm": { "stick": { "type": "capsule", "radius": 0.1, "color": "#FF0000" } } }
  },
  "animations": {
    "swing": { "duration": 0.5, "bones": { "arm": { "rotate": [ { "time": 0, "angle": 0 }, { "time": 0.5, "angle": 90 } ] } },
               "events": [ { "time": 0.2, "name": "Hit" } ] },
    "loop": { "duration": 1.0, "events": [ { "time": 0.5, "name": "Tick" } ] },
    "steps": { "bones": { "arm": { "rotate": [ { "time": 0, "angle": 0, "curve": "stepped" },
                                              { "time": 0.5, "angle": 40 }, { "time": 1.0, "angle": 80 } ] } } },
    "swap": { "duration": 0.5, "slots": { "fist": { "attachment": [ { "time": 0, "name": "fistBig" } ],
                                                    "color": [ { "time": 0, "color": "#FF000080" } ] } } }
  }
})";

// Builds one figure from the JSON above and records its callbacks by name in three lists. Tests
// move time with body->Advance, which drives the track directly, or with Step, which runs whole
// world frames.
class SkeletonTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // The path is not opened here. It names the source in log messages, and a test below looks
        // for it.
        data = SkeletonData::FromJson(Json::parse(kSkeletonJson), "Skeletons/Test.json");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use the
        // data without checking it.
        ASSERT_NE(data, nullptr);
        object = world().CreateObject("Figure");
        body = object->AddComponent<SkeletonAnimator>();
        body->SetSkeletonData(data);
        body->onStart = [this](SkeletonAnimator&, const AnimationData& a) { starts.push_back(a.name); };
        body->onComplete = [this](SkeletonAnimator&, const AnimationData& a) { completes.push_back(a.name); };
        body->onEvent = [this](SkeletonAnimator&, const AnimationData&, std::string_view e) {
            events.emplace_back(e);
        };
    }

    // Bones keep their order from the JSON, so index 1 is "arm". The rotation is local and in
    // degrees.
    float ArmRotation() const { return body->pose().locals()[1].rotation; }
    // Slot 1 is "fist", the second entry under "slots".
    const SlotState& Fist() const { return body->pose().slots()[1]; }
    int Count(const std::vector<std::string>& list, std::string_view name) const {
        return static_cast<int>(std::count(list.begin(), list.end(), name));
    }

    std::shared_ptr<const SkeletonData> data;
    // The world owns the object and its component. These are plain pointers into it.
    GameObject* object = nullptr;
    SkeletonAnimator* body = nullptr;
    std::vector<std::string> starts, completes, events;
};

TEST_F(SkeletonTest, EventFiresOncePerPassWhateverTheStepSize) {
    // From many small steps to one step that jumps over the event and the end at once.
    for (float step : {1.0f / 60, 0.1f, 0.2f, 0.19f, 0.45f, 5.0f}) {
        SCOPED_TRACE(step);
        events.clear();
        completes.clear();
        // The previous round leaves "swing" as the current animation, finished. Without force,
        // Play would keep that track and nothing would fire.
        body->Play("swing", false, /*force=*/true);
        // Runs to at least one second, twice the length of the swing, so steps after the end would
        // expose a second completion. With 0.2 the first step stops right on the Hit key, which
        // must count once and not again in the next step. With 5.0 a single step crosses both Hit
        // and the end.
        for (float t = 0; t < 1.0f; t += step) body->Advance(step);
        EXPECT_EQ(Count(events, "Hit"), 1);
        EXPECT_EQ(Count(completes, "swing"), 1);
    }
}

TEST_F(SkeletonTest, LoopingAnimationFiresItsEventAndCompleteEachLoop) {
    body->Play("loop", true);
    for (int i = 0; i < 195; ++i) body->Advance(1.0f / 60);  // 3.25 s
    // Tick is passed at 0.5, 1.5 and 2.5 s, and the end of the loop at 1, 2 and 3 s.
    EXPECT_EQ(Count(events, "Tick"), 3);
    EXPECT_EQ(Count(completes, "loop"), 3);

    // One step over two and a half loops reports each pass it crossed.
    events.clear();
    completes.clear();
    body->Play("loop", true, /*force=*/true);
    // 2.6 s passes Tick at 0.5, 1.5 and 2.5 but the end only at 1 and 2. The track time wraps to
    // the remaining 0.6.
    body->Advance(2.6f);
    EXPECT_EQ(Count(events, "Tick"), 3);
    EXPECT_EQ(Count(completes, "loop"), 2);
    EXPECT_NEAR(body->trackTime(), 0.6f, 1e-4f);
}

TEST_F(SkeletonTest, RequestingThePlayingAnimationDoesNotRestartIt) {
    body->Play("swing", false);
    body->Advance(0.3f);
    // The repeated request counts as a success even though it changes nothing. Code may therefore
    // ask for the same animation every frame without freezing it on its first pose.
    EXPECT_TRUE(body->Play("swing", false));
    EXPECT_NEAR(body->trackTime(), 0.3f, 1e-5f);
    EXPECT_EQ(starts.size(), 1u);
    EXPECT_EQ(body->CurrentAnimation(), "swing");

    // With force the time goes back to zero and onStart is reported again.
    body->Play("swing", false, /*force=*/true);
    EXPECT_EQ(body->trackTime(), 0);
    EXPECT_EQ(starts.size(), 2u);
}

TEST_F(SkeletonTest, NonLoopingAnimationHoldsItsLastPoseAndCompletesOnce) {
    body->Play("swing", false);
    // The swing ends at 0.5, so 0.7 is past the last key and the arm holds that key's 90 degrees.
    body->Advance(0.7f);
    EXPECT_FLOAT_EQ(ArmRotation(), 90);
    // Further time must neither move the pose nor report completion again.
    body->Advance(1.0f);
    body->Advance(1.0f);
    EXPECT_FLOAT_EQ(ArmRotation(), 90);
    EXPECT_TRUE(body->complete());
    EXPECT_EQ(body->CurrentAnimation(), "swing");
    EXPECT_EQ(completes.size(), 1u);
}

TEST_F(SkeletonTest, CallbackThatPlaysAnotherAnimationEndsTheOldPass) {
    // Replaces the fixture's callback with one that switches the track while Advance is still
    // reporting events.
    body->onEvent = [this](SkeletonAnimator& a, const AnimationData&, std::string_view e) {
        events.emplace_back(e);
        a.Play("loop", true);
    };
    body->Play("swing", false);
    body->Advance(2.0f);  // passes Hit and the end in one step
    // Only Hit is recorded. Had the 1.8 s left after it been played on "loop", Tick would have
    // been reported at 0.5 and again at 1.5.
    EXPECT_EQ(events, std::vector<std::string>{"Hit"});
    EXPECT_TRUE(completes.empty());  // the swing never completed: it was replaced
    EXPECT_EQ(body->CurrentAnimation(), "loop");
}

TEST_F(SkeletonTest, SkinChangeResetsSlotsToTheSetupPose) {
    body->Play("swap", true);
    body->Advance(0.1f);
    // Make sure the animation really changed the fist first, or the reset below would prove
    // nothing. The key at time 0 shows "fistBig" in #FF000080, whose green is 0.
    ASSERT_EQ(Fist().attachmentName, data->FindAttachmentName("fistBig"));
    ASSERT_EQ(Fist().color.g, 0);

    // Changing the skin drops what the animation had put in the slots. The fist returns to its
    // setup attachment and to white, even though "swap" was playing.
    EXPECT_TRUE(body->SetSkin("red"));
    EXPECT_EQ(body->skin(), "red");
    EXPECT_EQ(Fist().attachmentName, data->FindAttachmentName("fist"));
    EXPECT_EQ(Fist().color, Color::White());
    // The red skin's own stick, and the fist the red skin lacks from "default".
    const auto& slots = body->pose().slots();
    // A slot's attachment is an index into the skeleton's attachment list, already resolved
    // through the skin. Slot 0 must point at the red stick, not at the default one of the same
    // name.
    EXPECT_EQ(data->attachments()[static_cast<size_t>(slots[0].attachment)].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(data->attachments()[static_cast<size_t>(slots[1].attachment)].name, "fist");

    // An unknown skin is refused and the current one stays in place.
    EXPECT_FALSE(body->SetSkin("purple"));
    EXPECT_EQ(body->skin(), "red");
    EXPECT_TRUE(logs().Contains("no skin 'purple'"));
}

TEST_F(SkeletonTest, SteppedAndLinearCurvesGiveTheirValues) {
    struct Case {
        float time, rotation;
    };
    // Stepped from 0 to 0.5 (holds 0), then linear from 40 to 80.
    const Case cases[] = {{0, 0}, {0.25f, 0}, {0.49f, 0}, {0.5f, 40}, {0.75f, 60}, {1.0f, 80}, {2.0f, 80}};
    // FindAnimation returns an index that is negative for an unknown name, so the cast relies on
    // "steps" being in the JSON.
    const AnimationData& steps = data->animations()[static_cast<size_t>(data->FindAnimation("steps"))];
    SkeletonPose pose;
    // The pose is used without an animator, so each time is sampled exactly and no track state is
    // carried from one case to the next.
    pose.Init(data);
    for (const Case& c : cases) {
        // At 0.75 the time is halfway from the key at 0.5 to the key at 1.0, which gives 40 + 0.5
        // * 40 = 60. At 2.0 it is past the last key and stays at 80.
        pose.Apply(steps, c.time);
        EXPECT_NEAR(pose.locals()[1].rotation, c.rotation, 1e-4f) << "at " << c.time;
    }
    // And the swing's linear key halfway.
    body->Play("swing", false);
    body->Advance(0.25f);
    // Half of the 0.5 s swing gives half of its 90 degrees.
    EXPECT_NEAR(ArmRotation(), 45, 1e-4f);
}

TEST_F(SkeletonTest, NegativeXScaleMirrorsTheFigure) {
    object->SetPosition({2, 1, 0});
    Step();  // LateUpdate places the bones
    int arm = data->FindBone("arm");
    // Tips are in world space: the figure stands at x = 2 and the arm reaches 1 to the right, so x
    // is 3.
    EXPECT_NEAR(body->pose().BoneTip(arm).x, 3, 1e-5f);
    EXPECT_FALSE(body->mirrored());

    // With x mirrored the same arm reaches to the left, 2 - 1 = 1, and the height doesn't change.
    object->SetLocalScale({-1, 1, 1});
    Step();
    EXPECT_TRUE(body->mirrored());
    EXPECT_NEAR(body->pose().BoneTip(arm).x, 1, 1e-5f);
    EXPECT_NEAR(body->pose().BoneTip(arm).y, 1, 1e-5f);

    // A raised arm still points up when mirrored, and its tip moves to the other side.
    body->Play("swing", false);
    body->Advance(0.25f);  // 45 degrees
    // No frame runs here, so the world transforms are refreshed by hand after the pose has
    // changed.
    body->UpdateWorldTransform();
    Vec2 tip = body->pose().BoneTip(arm);
    // The arm has length 1, and both the cosine and the sine of 45 degrees are 0.70711. Mirroring
    // turns the sign of x only. If the rotation were flipped as well, the tip would end up below y
    // = 1.
    EXPECT_NEAR(tip.x, 2 - 0.70711f, 1e-4f);
    EXPECT_NEAR(tip.y, 1 + 0.70711f, 1e-4f);
}

TEST_F(SkeletonTest, UnknownAnimationIsLoggedAndTheTrackKept) {
    body->Play("swing", false);
    // A failed request must leave the running animation alone, so a misspelt name doesn't stop the
    // figure.
    EXPECT_FALSE(body->Play("dance", true));
    EXPECT_EQ(body->CurrentAnimation(), "swing");
    EXPECT_TRUE(logs().Contains("Skeletons/Test.json", "no animation 'dance'"));
}

TEST_F(SkeletonTest, AfterimageKeepsAFixedRingAndFadesOutWhenOff) {
    auto* trail = object->AddComponent<Afterimage>();
    // The capacity is set well below the number of snapshots the run will take, so the ring has to
    // reuse its entries.
    trail->SetCapacity(4);
    trail->interval = 0.05f;
    trail->lifetime = 1.0f;
    body->Play("loop", true);
    trail->SetOn(true);
    StepSeconds(0.5f);
    EXPECT_EQ(trail->liveCount(), 4);  // ten snapshots taken, the ring holds four

    // Switching off stops new snapshots but leaves the existing ones to run out their lifetime.
    trail->SetOn(false);
    StepSeconds(0.5f);
    EXPECT_GT(trail->liveCount(), 0);  // still fading
    // 1.1 s have now passed since the last possible snapshot, more than the lifetime of 1 s, so
    // even the youngest is gone.
    StepSeconds(0.6f);
    EXPECT_EQ(trail->liveCount(), 0);
}

// One broken skeleton, with the path of the field that the loader has to name.
struct MalformedCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    const char* json;
    const char* field;  // expected in the error
};

// Runs one test body for each entry of the table below, each time with a fresh world.
class SkeletonLoadErrors : public WorldFixture, public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(SkeletonLoadErrors, NameTheFileAndTheField) {
    const MalformedCase& c = GetParam();
    auto data = SkeletonData::FromJson(Json::parse(c.json), "Skeletons/Broken.json");
    EXPECT_TRUE(logs().Contains("Skeletons/Broken.json", c.field)) << c.name;
    // The loader may return null or keep the sound remainder. Both are accepted, but data that is
    // returned has to work.
    if (data) {
        // What survived is usable: a figure made from it poses and plays without trouble.
        GameObject* o = world().CreateObject("Figure");
        auto* body = o->AddComponent<SkeletonAnimator>();
        body->SetSkeletonData(data);
        // The broken animation may have been dropped, so the list is checked before its first
        // entry is used.
        if (!data->animations().empty()) body->Play(data->animations()[0].name, true);
        Step(3);
    }
}

// Field paths follow the JSON from the top, with list positions counted from zero:
// "bones[1].parent" is the parent of the second bone. Where keys are out of order, the later key
// is blamed. Times 1 and then 0.5 give "rotate[1].time". The lambda at the end names each test
// after its case.
INSTANTIATE_TEST_SUITE_P(
    Skeleton, SkeletonLoadErrors,
    ::testing::Values(
        MalformedCase{"NoBones", R"({ "slots": [] })", "bones"},
        MalformedCase{"UnknownParent", R"({ "bones": [ { "name": "a" }, { "name": "b", "parent": "zz" } ] })",
                      "bones[1].parent"},
        MalformedCase{"LengthNotANumber", R"({ "bones": [ { "name": "a", "length": "long" } ] })",
                      "bones[0].length"},
        MalformedCase{"SlotOnUnknownBone",
                      R"({ "bones": [ { "name": "a" } ], "slots": [ { "name": "s", "bone": "b" } ] })",
                      "slots[0].bone"},
        MalformedCase{"BadAttachmentType",
                      R"({ "bones": [ { "name": "a" } ], "slots": [ { "name": "s", "bone": "a" } ],
                           "skins": { "default": { "s": { "x": { "type": "blob" } } } } })",
                      "skins.default.s.x.type"},
        MalformedCase{"PolygonTooFewPoints",
                      R"({ "bones": [ { "name": "a" } ], "slots": [ { "name": "s", "bone": "a" } ],
                           "skins": { "default": { "s": { "p": { "type": "polygon", "points": [[0, 0], [1, 0]] } } } } })",
                      "skins.default.s.p.points"},
        MalformedCase{"KeyTimeNotANumber",
                      R"({ "bones": [ { "name": "a" } ],
                           "animations": { "go": { "bones": { "a": { "rotate": [ { "time": "soon", "angle": 5 } ] } } } } })",
                      "animations.go.bones.a.rotate[0].time"},
        MalformedCase{"KeysOutOfOrder",
                      R"({ "bones": [ { "name": "a" } ],
                           "animations": { "go": { "bones": { "a": { "rotate": [ { "time": 1 }, { "time": 0.5 } ] } } } } })",
                      "animations.go.bones.a.rotate[1].time"},
        MalformedCase{"UnknownCurve",
                      R"({ "bones": [ { "name": "a" } ],
                           "animations": { "go": { "bones": { "a": { "rotate": [ { "time": 0, "curve": "bouncy" } ] } } } } })",
                      "animations.go.bones.a.rotate[0].curve"},
        MalformedCase{
            "EventWithoutName",
            R"({ "bones": [ { "name": "a" } ], "animations": { "go": { "events": [ { "time": 0.1 } ] } } })",
            "animations.go.events[0].name"}),
    [](const ::testing::TestParamInfo<MalformedCase>& info) { return std::string(info.param.name); });

// Tests that load skeletons by asset path instead of from inline JSON.
class SkeletonAssets : public WorldFixture {};

TEST_F(SkeletonAssets, MissingAssetIsLoggedAndTheFigurePlaysNothing) {
    GameObject* o = world().CreateObject("Figure");
    auto* body = o->AddComponent<SkeletonAnimator>();
    // The path has no file extension, and a failed load returns false instead of throwing.
    EXPECT_FALSE(body->SetSkeletonData("Skeletons/DoesNotExist"));
    EXPECT_TRUE(logs().Contains("Skeletons/DoesNotExist"));
    // Without a skeleton there is nothing to play, so the request fails and the current name stays
    // empty.
    EXPECT_FALSE(body->Play("idle", true));
    EXPECT_EQ(body->CurrentAnimation(), "");
    // Frames must also run on an animator that has no data.
    Step(2);
}

TEST_F(SkeletonAssets, DemoStickLoadsCleanlyWithItsAnimationsSkinsAndHitEvent) {
    auto data = SkeletonData::Load("Skeletons/DemoStick");
    ASSERT_NE(data, nullptr);
    EXPECT_FALSE(logs().Contains("error"));
    // Lower bounds, so the figure can gain bones and slots without breaking the test.
    EXPECT_GE(data->bones().size(), 18u);
    EXPECT_GE(data->slots().size(), 22u);
    for (const char* a : {"idle", "walk", "punch"}) EXPECT_GE(data->FindAnimation(a), 0) << a;
    for (const char* s : {"azure", "ember"}) EXPECT_GE(data->FindSkin(s), 0) << s;
    const AnimationData& punch = data->animations()[static_cast<size_t>(data->FindAnimation("punch"))];
    // Fatal, because the next line reads the first event.
    ASSERT_EQ(punch.events.size(), 1u);
    // Events store an index into the skeleton's shared list of names, not the text itself.
    EXPECT_EQ(data->eventNames()[static_cast<size_t>(punch.events[0].event)], "Hit");
    // Every slot shows something in the setup pose except the strike flash.
    SkeletonPose pose;
    pose.Init(data);
    for (size_t i = 0; i < pose.slots().size(); ++i) {
        if (data->slots()[i].name == "impact") continue;
        // A negative index means that the slot shows nothing.
        EXPECT_GE(pose.slots()[i].attachment, 0) << data->slots()[i].name;
    }
}

TEST_F(SkeletonAssets, TemplateFieldsChooseSkeletonSkinAndAnimation) {
    // The template names its components by type, so the types have to be registered before it is
    // instantiated.
    RegisterSkeletonComponents(ComponentRegistry::Shared());
    Json doc = Json::parse(R"({ "name": "Fighter", "scale": [-1, 1], "components": [
        { "type": "SkeletonAnimator", "skeleton": "Skeletons/DemoStick", "skin": "ember", "animation": "walk",
          "timeScale": 0.5 },
        { "type": "Afterimage", "on": true, "capacity": 3 } ] })");
    // The last argument names the source of the JSON in error messages, as the bad template below
    // shows.
    GameObject* o = Templates::InstantiateJson(world(), doc, "Characters/Test.json");
    ASSERT_NE(o, nullptr);
    auto* body = o->GetComponent<SkeletonAnimator>();
    EXPECT_EQ(body->CurrentAnimation(), "walk");
    // An animation chosen by a template loops, although the JSON doesn't ask for it.
    EXPECT_TRUE(body->looping());
    EXPECT_EQ(body->skin(), "ember");
    // Follows from the template's scale of [-1, 1].
    EXPECT_TRUE(body->mirrored());
    Step(10);
    // Ten frames are enough to fill the ring of three.
    EXPECT_EQ(o->GetComponent<Afterimage>()->liveCount(), 3);
    EXPECT_FALSE(logs().Contains("error"));

    Json bad = Json::parse(R"({ "name": "Bad", "components": [
        { "type": "SkeletonAnimator", "skeleton": "Skeletons/DemoStick", "animation": "fly" } ] })");
    Templates::InstantiateJson(world(), bad, "Characters/Bad.json");
    // The error has to point at the template and the field, since the skeleton itself is fine.
    EXPECT_TRUE(logs().Contains("Characters/Bad.json", "animation"));
}

}  // namespace
}  // namespace bx::test
