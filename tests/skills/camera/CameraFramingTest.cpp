// The framings' numbers come from the camera's template; both controllers apply them alike.
#include <gtest/gtest.h>

#include "platform/templates/ComponentRegistry.h"
#include "platform/templates/Templates.h"
#include "skills/camera/CameraComponents.h"
#include "skills/camera/CameraFixture.h"
#include "skills/camera/OrthographicCameraControl.h"
#include "skills/camera/PerspectiveCameraControl.h"

namespace camera_test {
namespace {

// The speeds and zoom a controller is using now, whichever kind it is.
CameraFraming InForce(const CameraControl& control) {
    // The pointer cast gives null for the other kind, which lets the code fall through. The
    // reference cast below throws std::bad_cast if the control is neither kind, so a third
    // controller cannot be read as one of these two.
    if (auto* o = dynamic_cast<const OrthographicCameraControl*>(&control))
        return {o->lerpSizeSpd, o->lerpDistanceSpd, o->oneOrthographicSize};
    auto& p = dynamic_cast<const PerspectiveCameraControl&>(control);
    return {p.lerpFOVSpd, p.lerpDistanceSpd, p.oneFOV};
}

// These are EXPECT checks, so one mismatch still reports the remaining numbers of the framing.
void ExpectFraming(const CameraFraming& got, const CameraFraming& expected) {
    EXPECT_FLOAT_EQ(got.zoomSpeed, expected.zoomSpeed);
    EXPECT_FLOAT_EQ(got.moveSpeed, expected.moveSpeed);
    EXPECT_FLOAT_EQ(got.zoom, expected.zoom);
}

// The fixture's own orthographic controller only fills the template parameter. The tests here
// examine controllers built from templates, and their local variable named control hides the
// fixture's member.
class BattleCameraTemplate : public CameraFixture<OrthographicCameraControl> {
protected:
    void SetUp() override {
        CameraFixture::SetUp();
        // Component types must be registered before a template that names them is instantiated.
        bx::RegisterEngineComponents(bx::ComponentRegistry::Shared());
        RegisterCameraComponents(bx::ComponentRegistry::Shared());
    }
    CameraControl* Build(const char* path) {
        // Null means either that nothing was built or that the object has no camera controller;
        // the callers assert on it.
        bx::GameObject* built = bx::Templates::Instantiate(world(), path);
        return built ? built->GetComponent<CameraControl>() : nullptr;
    }
    // The framings text is raw JSON members, spliced in after the type. With type T and "showAll":
    // 5 the component becomes {"type": "T", "showAll": 5}.
    CameraControl* BuildJson(const char* type, const char* framings) {
        const bx::Json doc = bx::Json::parse(std::string(R"({"name": "CAM", "components": [{"type": ")") +
                                             type + "\", " + framings + "}]}");
        bx::GameObject* built = bx::Templates::InstantiateJson(world(), doc, "Prefabs/Test.json");
        return built ? built->GetComponent<CameraControl>() : nullptr;
    }
};

TEST_F(BattleCameraTemplate, TheShippedCamerasCarryEachFramingAndTheControllersApplyThem) {
    struct Case {
        const char* path;
        CameraFraming all, target, endGame;
    };
    // Each triple is zoom speed, move speed, zoom. The 0 in the first triple is a filler that is
    // not compared, since ShowAll has no zoom of its own to check.
    const Case cases[] = {
        {"Prefabs/Camera/BattleCameraOrthographic", {7, 10, 0}, {50, 80, 60}, {50, 80, 70}},
        {"Prefabs/Camera/BattleCameraPerspective", {7, 80, 0}, {50, 50, 50}, {50, 80, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        CameraControl* control = Build(c.path);
        ASSERT_NE(control, nullptr);
        control->SetCameraTarget(p1, p2);
        ASSERT_NE(control->skillActiveFx, nullptr);

        // The order matters: ShowTarget has to come after ShowEndGameP2 and before ShowAll, so
        // that the zoom left for ShowAll is the target's. The orthographic camera must then read
        // {7, 10, 60}, not the end-game 70.
        control->ShowEndGameP2();
        ExpectFraming(InForce(*control), c.endGame);
        control->ShowTarget(p1, 15);
        ExpectFraming(InForce(*control), c.target);
        EXPECT_TRUE(control->skillActiveFx->activeSelf());
        control->ShowAll();
        // ShowAll keeps the close-up zoom of the last one-target framing.
        ExpectFraming(InForce(*control), {c.all.zoomSpeed, c.all.moveSpeed, c.target.zoom});
        EXPECT_FALSE(control->skillActiveFx->activeSelf());
    }
    // Loading and using both cameras must leave the log empty, so an unknown or rejected field in
    // either template fails here.
    EXPECT_TRUE(logs().Lines().empty());
}

TEST_F(BattleCameraTemplate, AFramingNumberThatIsNotAboveZeroIsLoggedAndItsDefaultKept) {
    for (const char* type : {"OrthographicCameraControl", "PerspectiveCameraControl"}) {
        SCOPED_TRACE(type);
        // Without this, messages from the first type could satisfy the checks for the second.
        logs().Clear();
        CameraControl* control =
            BuildJson(type, R"("showTarget": {"zoomSpeed": 20, "moveSpeed": -1, "zoom": 44},
                                                   "showEndGame": {"zoom": 0, "speed": 3},
                                                   "showAll": 5)");
        ASSERT_NE(control, nullptr);
        // A default-constructed controller supplies the expected values, so the test follows the
        // defaults if they are changed.
        const CameraFraming defaults = std::string(type) == "OrthographicCameraControl"
                                           ? OrthographicCameraControl().showEndGameFraming
                                           : PerspectiveCameraControl().showEndGameFraming;
        // A bad number costs only itself: moveSpeed -1 is dropped while its neighbours 20 and 44
        // are kept.
        EXPECT_FLOAT_EQ(control->showTargetFraming.zoomSpeed, 20);
        EXPECT_FLOAT_EQ(control->showTargetFraming.zoom, 44);
        EXPECT_GT(control->showTargetFraming.moveSpeed, 0);
        // The zoom of 0 is refused and the two speeds are absent, so the whole framing must equal
        // the defaults.
        ExpectFraming(control->showEndGameFraming, defaults);
        EXPECT_TRUE(logs().Contains("Prefabs/Test.json", "showTarget.moveSpeed"));
        EXPECT_TRUE(logs().Contains("Prefabs/Test.json", "showEndGame.zoom"));
        EXPECT_TRUE(logs().Contains("speed"));  // the unknown field
        // A framing given as the number 5 instead of an object is logged under its own name.
        EXPECT_TRUE(logs().Contains("Prefabs/Test.json", "showAll"));
    }
}

}  // namespace
}  // namespace camera_test
