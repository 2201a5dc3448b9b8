#pragma once
// The controls snapshot the game reads once per frame: axes "Horizontal" and "Vertical"
// (-1..1) and the buttons "ATK", "KI", "TELEPORT", "BLOCK", "CHARGE", "SCREEN_TAB", each held,
// pressed this frame or released this frame. A held button reports pressed on its first frame
// only; a tap shorter than a frame still reports one press and one release.
//
// Every source feeds the same snapshot: the keyboard and gamepads (owned here, fed SDL events
// through HandleEvent), the on-screen touch controls and scripted input (added as sources).
// Axes of all sources add up and are limited to -1..1; a button is held when any source holds it.
//
// The snapshot changes only in Update(), which InputSystem calls in the world's Input phase,
// so every Update of a frame sees the same input.
#include <string_view>
#include <vector>

#include "platform/core/FrameSystem.h"
#include "platform/input/GamepadInput.h"
#include "platform/input/InputTypes.h"
#include "platform/input/KeyboardInput.h"

union SDL_Event;

namespace bx {

class Preferences;
class World;

class Input {
public:
    // The keyboard layout comes from preferences (the game's shared ones when null).
    explicit Input(const Preferences* preferences = nullptr, KeyboardHalf half = KeyboardHalf::Whole);
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // The game's controls.
    static Input& Shared();
    // Clear() on the game's controls when they exist; does not make them (making them reads the
    // keyboard layout from the data directory).
    static void ClearShared();
    // Reads the keyboard layout again (the game's shared preferences when null): after the
    // data directory is known, or after the settings screen changed it elsewhere.
    void ReloadLayout(const Preferences* preferences = nullptr);

    // Reading, by name (unknown names read as 0 / false) or by enum.
    float GetAxis(std::string_view name) const;
    bool GetButton(std::string_view name) const;      // held
    bool GetButtonDown(std::string_view name) const;  // pressed this frame
    bool GetButtonUp(std::string_view name) const;    // released this frame
    float Axis(InputAxis axis) const { return axes_[static_cast<size_t>(axis)]; }
    bool Held(InputButton b) const { return buttons_[static_cast<size_t>(b)].held; }
    bool Pressed(InputButton b) const { return buttons_[static_cast<size_t>(b)].pressed; }
    bool Released(InputButton b) const { return buttons_[static_cast<size_t>(b)].released; }
    // A raw keyboard key, whatever the layout (debug and tool keys): held, or pressed since the
    // snapshot before. Part of the same snapshot; false for keys outside SDL's range (taken as an
    // int so a stored or remapped number outside the enum is checked, not cast).
    bool KeyHeld(int key) const;
    bool KeyPressed(int key) const;
    // A raw gamepad button (SDL_GameControllerButton) of any pad, the same way.
    bool PadButtonHeld(int button) const;
    bool PadButtonPressed(int button) const;

    // Takes a new snapshot from every source.
    void Update();
    // Keyboard and gamepad events from the window loop; true when one of them used it.
    bool HandleEvent(const SDL_Event& event);
    // Starts the gamepads (after SDL is initialised).
    void StartDevices() { gamepads_.Start(); }

    KeyboardInput& keyboard() { return keyboard_; }
    const KeyboardInput& keyboard() const { return keyboard_; }
    GamepadInput& gamepads() { return gamepads_; }

    // Reads another part of the keyboard, with its stored layout (the shared preferences when null).
    void UseKeyboardHalf(KeyboardHalf half, const Preferences* preferences = nullptr);
    // Whether the keyboard feeds this snapshot (off: the player is on a gamepad of their own).
    bool keyboardEnabled = true;

    // Another player's controls that hear every event this one hears (the window loop feeds
    // only the game's shared controls). Not owned; removed before it goes.
    void AddFollower(Input* follower);
    void RemoveFollower(Input* follower);

    // Touch controls, scripts: not owned, must be removed before they go.
    void AddSource(InputSource* source);
    void RemoveSource(InputSource* source);

    // Forgets what is held (after a scene change, when the window loses focus).
    void Clear();

private:
    struct ButtonState {
        bool held = false;
        bool pressed = false;
        bool released = false;
    };
    void Merge(InputSource& source, InputFrame& merged);

    KeyboardInput keyboard_;
    GamepadInput gamepads_;
    std::vector<InputSource*> sources_;
    std::vector<Input*> followers_;
    std::array<float, kInputAxisCount> axes_{};
    std::array<ButtonState, kInputButtonCount> buttons_{};
    KeyboardInput::KeySet keysHeld_{};
    KeyboardInput::KeySet keysPressed_{};
    GamepadInput::ButtonSet padHeld_{};
    GamepadInput::ButtonSet padPressed_{};
};

// Updates an Input in the world's Input phase.
class InputSystem final : public FrameSystem {
public:
    explicit InputSystem(Input& input) : input_(input) {}
    void RunPhase(FramePhase phase, World& world) override;

private:
    Input& input_;
};

// Makes sure the world updates input each frame: adds (once per world) a persistent object that
// keeps an InputSystem for the given input on it. Use this or add an InputSystem yourself, not both.
void AttachInput(World& world, Input& input = Input::Shared());

}  // namespace bx
