#pragma once
// The controls screen: each action with its two keys and, for the fight's buttons, its gamepad
// button. Picking one waits for the new key or button (Escape or Start gives up); a taken one is
// swapped, a reserved one refused, and the line under the table says which. Reset puts the
// defaults back. Every change is saved and used at once.
#include <SDL_gamecontroller.h>
#include <SDL_scancode.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/InputTypes.h"
#include "platform/input/KeyboardInput.h"
#include "ui/BaseUIMenu.h"
#include "ui/ControlsRemap.h"

namespace bx {
class Button;
class TextWidget;
}  // namespace bx

class ControlsMenu : public BaseUIMenu {
public:
    static constexpr const char* kIdentifier = "ControlsMenu";

    struct Binding {
        bool pad = false;
        bx::KeyAction action = bx::KeyAction::ATK;
        size_t slot = 0;
        bx::InputButton control = bx::InputButton::ATK;
        bx::Button* button = nullptr;
        bx::TextWidget* label = nullptr;
    };

    void Preload() override;
    void Init(const UIParams* initParams) override;
    // Writes every binding's label from the controls in use.
    void Refresh();
    // Starts waiting for a new key or button for a binding (by index).
    void Listen(size_t binding);
    bool listening() const { return listening_ >= 0; }
    // Gives the waiting binding this key or button (tests; the frame's input does it otherwise).
    ControlsRemap::Result TakeKey(SDL_Scancode key);
    ControlsRemap::Result TakeButton(SDL_GameControllerButton button);
    const std::vector<Binding>& bindings() const { return bindings_; }
    // Whose keyboard layout the screen edits: the one player's, or a half of the keyboard when two
    // players share it (each half stored on its own, never taking the other half's keys).
    bx::KeyboardHalf editing() const { return half_; }
    void EditLayout(bx::KeyboardHalf half);
    void NextLayout();
    std::string status() const;

protected:
    void Update() override;
    void OnDisable() override;

private:
    void StopListening(const std::string& message);
    // The controls being edited: the game's own, or a half's (read from and saved to the
    // preferences; the players' controls read them when two players start).
    bx::Input& Editing();
    ControlsRemap Remap();
    bx::KeyboardHalf half_ = bx::KeyboardHalf::Whole;
    std::unique_ptr<bx::Input> halfInput_;
    bx::KeyboardInput otherHalf_;
    bx::TextWidget* layoutLabel_ = nullptr;
    std::vector<Binding> bindings_;
    bx::TextWidget* status_ = nullptr;
    int listening_ = -1;
    int armedFrames_ = 0;  // the press that picked a binding is not taken as its new key
};
