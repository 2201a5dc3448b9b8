// The player's input snapshot, read from the engine's controls once per frame.
#include "fighter/player/InputManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/storage/Preferences.h"
#include "support/WorldFixture.h"

namespace player_test {
namespace {

class InputManagerTest : public bx::test::WorldFixture {
protected:
    // The order is base fixture, engine input, scripted source, snapshot. The snapshot reads only
    // from the Input made here, so a test controls its fields through script_ alone.
    void SetUp() override {
        WorldFixture::SetUp();
        input_ = std::make_unique<bx::Input>(&bx::Preferences::Shared());
        input_->AddSource(&script_);
        snapshot_.SetSource(input_.get());
    }
    void TearDown() override {
        // The source is unregistered while both objects still exist. Members are destroyed in
        // reverse order of declaration, so without this explicit teardown script_ would go before
        // the input_ that was given its address.
        input_->RemoveSource(&script_);
        input_.reset();
        WorldFixture::TearDown();
    }
    // One frame: the controls, then the snapshot.
    void Frame() {
        // The engine input has to advance first. With the two calls swapped, the snapshot would
        // show the controls of the frame before, and every frame number in the tests below would
        // be off by one.
        input_->Update();
        snapshot_.UpdateInput();
    }

    std::unique_ptr<bx::Input> input_;
    bx::ScriptedInput script_;
    InputManager snapshot_;
};

// The stick is pushed only 0.3 of the way, yet the result must have length 1. At 30 degrees the
// axes are about 0.26 and 0.15, and the snapshot must read about 0.866 and 0.5.
TEST_F(InputManagerTest, AnyStickDeflectionBecomesAUnitVectorInItsDirection) {
    constexpr float kAngles[] = {0, 30, 45, 90, 135, 200, 270, 333};
    // Each angle gets a scripted frame of its own. The second loop visits the angles in the same
    // order and calls Frame() once for each, which keeps the script and the expectations in step.
    uint32_t frame = 0;
    for (float degrees : kAngles) {
        const float r = degrees * 3.14159265f / 180;
        script_.SetAxis(frame, bx::InputAxis::Horizontal, 0.3f * std::cos(r));
        script_.SetAxis(frame, bx::InputAxis::Vertical, 0.3f * std::sin(r));
        ++frame;
    }
    for (float degrees : kAngles) {
        Frame();
        const float r = degrees * 3.14159265f / 180;
        EXPECT_NEAR(snapshot_.moveX, std::cos(r), 1e-4f) << degrees;
        EXPECT_NEAR(snapshot_.moveY, std::sin(r), 1e-4f) << degrees;
    }
}

TEST_F(InputManagerTest, ReleasedOrBarelyTouchedStickReadsZero) {
    script_.SetAxis(0, bx::InputAxis::Horizontal, 1);
    script_.SetAxis(1, bx::InputAxis::Horizontal, 0);
    // The deflection is tiny but not zero. Scaled to unit length like the others it would read as
    // 1, so the snapshot must treat it as no input before normalising.
    script_.SetAxis(2, bx::InputAxis::Horizontal, 1e-5f);
    Frame();
    EXPECT_FLOAT_EQ(snapshot_.moveX, 1);
    for (int i = 0; i < 2; ++i) {
        Frame();
        EXPECT_EQ(snapshot_.moveX, 0) << i;
        EXPECT_EQ(snapshot_.moveY, 0) << i;
    }
}

TEST_F(InputManagerTest, ButtonsReadPressedOrHeldAsTheFightNeedsThem) {
    for (bx::InputButton b : {bx::InputButton::ATK, bx::InputButton::BLOCK, bx::InputButton::CHARGE,
                              bx::InputButton::KI, bx::InputButton::TELEPORT, bx::InputButton::SCREEN_TAB}) {
        // Pressed in frame 0 and released in frame 2, each button is down for frames 0 and 1. That
        // gives one frame with a fresh press and one where it is merely held.
        script_.Press(0, b);
        script_.Release(2, b);
    }
    script_.Tap(3, bx::InputButton::BLOCK);

    // Only charge and blockHold follow the held state, so they alone stay true in frame 1. The
    // other fields are true just in the frame of the press. BLOCK feeds two fields, one of each
    // sort.
    struct Expect {
        bool attack, charge, blockPress, blockHold, ki, teleport, screenTab;
    };
    const Expect frames[] = {
        {true, true, true, true, true, true, true},          // 0: everything goes down
        {false, true, false, true, false, false, false},     // 1: still held
        {false, false, false, false, false, false, false},   // 2: released
        {false, false, true, false, false, false, false},    // 3: a tap shorter than a frame: never held
        {false, false, false, false, false, false, false}};  // 4: nothing
    for (size_t f = 0; f < std::size(frames); ++f) {
        Frame();
        const Expect& e = frames[f];
        EXPECT_EQ(snapshot_.attack, e.attack) << "frame " << f;
        EXPECT_EQ(snapshot_.charge, e.charge) << "frame " << f;
        EXPECT_EQ(snapshot_.blockPress, e.blockPress) << "frame " << f;
        EXPECT_EQ(snapshot_.blockHold, e.blockHold) << "frame " << f;
        EXPECT_EQ(snapshot_.ki, e.ki) << "frame " << f;
        EXPECT_EQ(snapshot_.teleport, e.teleport) << "frame " << f;
        EXPECT_EQ(snapshot_.screenTab, e.screenTab) << "frame " << f;
    }
}

}  // namespace
}  // namespace player_test
