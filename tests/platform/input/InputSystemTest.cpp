/*
 * Runs an Input inside a world and checks that two components reading it in the same frame get the
 * same answer. AttachInput puts an object in the world that updates the input once per frame, a
 * script supplies the button, and the readers count what they see.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/storage/Preferences.h"
#include "support/WorldFixture.h"

namespace bx::test {
namespace {

// Counts what two readers see in their Update: they must agree every frame.
class AttackReader : public Component {
public:
    // Not owned. It must be set before the first Step(), as Update() uses it unchecked.
    Input* input = nullptr;
    int presses = 0;
    int heldFrames = 0;

protected:
    void Update() override {
        presses += input->Pressed(InputButton::ATK) ? 1 : 0;
        heldFrames += input->Held(InputButton::ATK) ? 1 : 0;
    }
};

class InputSystemTest : public WorldFixture {};

TEST_F(InputSystemTest, EveryUpdateOfAFrameSeesTheSameSnapshot) {
    Input input(&Preferences::Shared());
    ScriptedInput script;
    // Pressed on frame 1 and released on frame 4, ATK is held in frames 1, 2 and 3: one press and
    // three held frames for each reader.
    script.Press(1, InputButton::ATK);
    script.Release(4, InputButton::ATK);
    input.AddSource(&script);
    AttachInput(world(), input);
    AttachInput(world(), input);  // once per world, however often asked

    auto* first = world().CreateObject("a")->AddComponent<AttackReader>();
    auto* second = world().CreateObject("b")->AddComponent<AttackReader>();
    first->input = second->input = &input;
    Step(8);

    EXPECT_EQ(first->presses, 1);
    EXPECT_EQ(second->presses, 1);
    EXPECT_EQ(first->heldFrames, 3);
    EXPECT_EQ(second->heldFrames, 3);
    // A second input system from the repeated AttachInput would have moved the script on twice per
    // frame, to 16.
    EXPECT_EQ(script.frame(), 8u);  // one snapshot per frame
    // The world belongs to the fixture and outlives the local input, so the object that updates it
    // goes first.
    world().Destroy(world().Find("[InputSystem]"));
    Step();
    // script is declared after input and so is destroyed before it; detaching it leaves the input
    // no dangling source.
    input.RemoveSource(&script);
}

}  // namespace
}  // namespace bx::test
