/*
 * Drives the on-screen stick and buttons with made-up pointer events and reads the result the way
 * game code would. Events go through the shared router to the controls, which pass stick and
 * button state to an Input. Input::Update then turns what has gathered since the last call into
 * axis values and button edges, so axes and buttons are checked after an Update. What Send returns
 * tells whether a receiver took the event, which is how the tests see presses let through to
 * whatever lies under the controls.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/TouchControls.h"
#include "platform/storage/Preferences.h"
#include "support/WorldFixture.h"

namespace bx::test {
namespace {

class TouchControlsTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        input_ = std::make_unique<Input>(&Preferences::Shared());
        // The world owns the controls through their object, so the fixture keeps a plain pointer
        // and never deletes it.
        controls_ = world().CreateObject("controls")->AddComponent<TouchControls>();
        controls_->SetInput(input_.get());
    }
    void TearDown() override {
        WorldFixture::TearDown();  // the controls leave the router and the input
        input_.reset();
    }
    Input& input() { return *input_; }
    TouchControls& controls() { return *controls_; }

    // Returns true when some receiver took the event. A mouse event goes out with id -1 whatever
    // id was passed.
    static bool Send(PointerPhase phase, Vec2 at, bool touch = true, int64_t id = 1) {
        PointerEvent e;
        e.id = touch ? id : -1;
        e.phase = phase;
        e.position = at;
        e.isTouch = touch;
        return PointerRouter::Shared().Dispatch(e);
    }

private:
    std::unique_ptr<Input> input_;
    TouchControls* controls_ = nullptr;
};

TEST_F(TouchControlsTest, StickDragPointsTheAxes) {
    struct Case {
        Vec2 drag;  // canvas units from the stick's centre (y down)
        float horizontal, vertical;
    };
    const float r = controls().stickRadius;
    // A drag of (3r, 3r) is about 4.24r long and is cut back to full travel, leaving 1/sqrt(2),
    // about 0.707, on each axis. Vertical comes out negative because canvas y grows downwards.
    const float d = 1 / std::sqrt(2.0f);
    const Case cases[] = {
        {{r, 0}, 1, 0},          {{-r, 0}, -1, 0},      {{0, -r}, 0, 1},  // up on the screen is up
        {{0, r}, 0, -1},         {{r / 2, 0}, 0.5f, 0},                   // half travel
        {{3 * r, 3 * r}, d, -d},  // beyond the ring: full travel in that direction
    };
    const Vec2 c = controls().stickCenter;
    for (const Case& k : cases) {
        // Pressing exactly on the centre makes the drag the same whether it is measured from the
        // press or from the stick.
        ASSERT_TRUE(Send(PointerPhase::Down, c));
        Send(PointerPhase::Move, c + k.drag);
        input().Update();
        EXPECT_NEAR(input().GetAxis("Horizontal"), k.horizontal, 1e-4f) << k.drag.x << "," << k.drag.y;
        EXPECT_NEAR(input().GetAxis("Vertical"), k.vertical, 1e-4f) << k.drag.x << "," << k.drag.y;
        // Letting go puts both axes back to zero, so the next case can press again with the same
        // pointer id.
        Send(PointerPhase::Up, c + k.drag);
        input().Update();
        EXPECT_FLOAT_EQ(input().GetAxis("Horizontal"), 0);
        EXPECT_FLOAT_EQ(input().GetAxis("Vertical"), 0);
    }
}

TEST_F(TouchControlsTest, ButtonHeldWhileTheFingerStaysAndTwoFingersWorkTogether) {
    const Vec2 atk = controls().pads[0].center;
    // Ties index 0 to ATK; later tests use pads[0] without checking again.
    ASSERT_EQ(controls().pads[0].button, InputButton::ATK);
    Send(PointerPhase::Down, controls().stickCenter, true, 1);
    Send(PointerPhase::Move, controls().stickCenter + Vec2{controls().stickRadius, 0}, true, 1);
    Send(PointerPhase::Down, atk, true, 2);
    input().Update();
    EXPECT_TRUE(input().GetButtonDown("ATK"));
    EXPECT_FLOAT_EQ(input().GetAxis("Horizontal"), 1);
    // No event came in between: the down edge lasts for one Update, while the held state goes on.
    input().Update();
    EXPECT_TRUE(input().GetButton("ATK"));
    EXPECT_FALSE(input().GetButtonDown("ATK"));
    Send(PointerPhase::Up, atk, true, 2);
    input().Update();
    EXPECT_TRUE(input().GetButtonUp("ATK"));
    EXPECT_FLOAT_EQ(input().GetAxis("Horizontal"), 1);  // the stick finger is still down
}

TEST_F(TouchControlsTest, QuickTapWithinAFrameStillPresses) {
    const Vec2 ki = controls().pads[2].center;
    Send(PointerPhase::Down, ki);
    // Both events arrive before the same Update. Reading only the state at that moment would find
    // the button up and lose the tap.
    Send(PointerPhase::Up, ki);
    input().Update();
    EXPECT_TRUE(input().GetButtonDown("KI"));
    EXPECT_TRUE(input().GetButtonUp("KI"));
}

TEST_F(TouchControlsTest, PressAwayFromTheControlsTapsTheScreen) {
    Send(PointerPhase::Down, {640, 200});
    input().Update();
    EXPECT_TRUE(input().GetButtonDown("SCREEN_TAB"));
    Send(PointerPhase::Up, {640, 200});
    input().Update();
    EXPECT_TRUE(input().GetButtonUp("SCREEN_TAB"));
}

TEST_F(TouchControlsTest, ShownAfterTouchHiddenAfterMouseUnlessForced) {
    // A mouse move alone is enough to hide the controls; no press is needed.
    Send(PointerPhase::Move, {10, 10}, /*touch=*/false);
    EXPECT_FALSE(controls().visible());
    // A hidden control lets mouse presses through to whatever is under it.
    EXPECT_FALSE(Send(PointerPhase::Down, controls().pads[0].center, false));
    input().Update();
    EXPECT_FALSE(input().GetButton("ATK"));
    Send(PointerPhase::Up, controls().pads[0].center, false);

    controls().show = TouchControlsShow::Always;
    EXPECT_TRUE(Send(PointerPhase::Down, controls().pads[0].center, false));
    input().Update();
    EXPECT_TRUE(input().GetButtonDown("ATK"));
    Send(PointerPhase::Up, controls().pads[0].center, false);

    controls().show = TouchControlsShow::WhenTouched;
    // The mouse was used last, so the controls are hidden until this touch. The same press brings
    // them up and is already taken by the pad under it.
    EXPECT_TRUE(Send(PointerPhase::Down, controls().pads[1].center, true));
    EXPECT_TRUE(controls().visible());
}

TEST_F(TouchControlsTest, ReceiversAboveTakeTheirPressesFirst) {
    struct Dialog : PointerReceiver {
        int PointerPriority() const override { return 10; }
        bool OnPointer(const PointerEvent&) override { return true; }
    } dialog;
    // The router is shared and is handed the address of a local object, so the dialog has to be
    // removed before it goes out of scope.
    PointerRouter::Shared().Add(&dialog);
    Send(PointerPhase::Down, controls().pads[0].center);
    input().Update();
    PointerRouter::Shared().Remove(&dialog);
    EXPECT_FALSE(input().GetButton("ATK"));
}

TEST_F(TouchControlsTest, DisablingLetsGoOfEverything) {
    Send(PointerPhase::Down, controls().pads[1].center);
    input().Update();
    ASSERT_TRUE(input().GetButton("BLOCK"));
    controls().SetEnabled(false);
    input().Update();
    EXPECT_FALSE(input().GetButton("BLOCK"));
    // Once disabled, the controls no longer take the release of a finger that went down on them.
    EXPECT_FALSE(Send(PointerPhase::Up, controls().pads[1].center));
}

}  // namespace
}  // namespace bx::test
