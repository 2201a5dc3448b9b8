#pragma once
// The keyboard as a controls source, with a layout the player can change.
//
// Default layout (two keys per action; either works):
//   Horizontal   Left / Right arrows, A / D
//   Vertical     Down / Up arrows,    S / W
//   ATK J        BLOCK K      TELEPORT L
//   KI U         CHARGE I     SCREEN_TAB Space or O
// The right hand's home row holds the moves used all the time (attack, guard, teleport), the
// row above the energy moves. The layout is stored in the preferences under "KeyboardLayout"
// as JSON: {"ATK": ["J", ""], "Left": ["Left", "A"], ...} with SDL's key names.
//
// Two players on one keyboard split it in halves, each with a layout of its own (stored under
// its own key) that never uses a key of the other half's defaults:
//   left half    W A S D move;  ATK F  BLOCK G  TELEPORT H  KI R  CHARGE T  SCREEN_TAB Q
//   right half   arrows move;   ATK 1  BLOCK 2  TELEPORT 3  KI 4  CHARGE 5  SCREEN_TAB 0 on the
//                number pad, or . / Right Shift ; ' Right Ctrl beside the arrows on a laptop
#include <SDL_scancode.h>

#include <array>
#include <string_view>

#include "platform/input/InputTypes.h"

union SDL_Event;

namespace bx {

class Preferences;

// What a key can do: the four directions of the two axes, and the buttons.
enum class KeyAction : uint8_t { Left, Right, Down, Up, ATK, KI, TELEPORT, BLOCK, CHARGE, SCREEN_TAB };
inline constexpr size_t kKeyActionCount = 10;
inline constexpr size_t kKeysPerAction = 2;
std::string_view KeyActionName(KeyAction action);

// Which part of the keyboard a player has.
enum class KeyboardHalf : uint8_t { Whole, Left, Right };

class KeyboardInput : public InputSource {
public:
    static constexpr const char* kPreferencesKey = "KeyboardLayout";
    static constexpr const char* kLeftHalfKey = "KeyboardLayoutLeft";
    static constexpr const char* kRightHalfKey = "KeyboardLayoutRight";

    explicit KeyboardInput(KeyboardHalf half = KeyboardHalf::Whole);

    KeyboardHalf half() const { return half_; }
    // Another part of the keyboard, with that part's default layout (load its stored one after).
    void SetHalf(KeyboardHalf half) {
        half_ = half;
        ResetToDefaults();
    }
    // Where this layout is stored in the preferences.
    const char* preferencesKey() const;

    // SDL_KEYDOWN / SDL_KEYUP (key repeats ignored); losing window focus lets go of every key.
    // True when the event was a key event.
    bool HandleEvent(const SDL_Event& event);
    // Direct key changes (tests, tools).
    void SetKey(SDL_Scancode key, bool down);
    void ReleaseAll();

    // Raw keys, whatever the layout: down now, and pressed since the last Poll (a tap inside one
    // frame included). For tools that want a key no action is bound to.
    using KeySet = std::array<bool, SDL_NUM_SCANCODES>;
    const KeySet& keysDown() const { return down_; }
    const KeySet& keysPressedSincePoll() const { return pressedSincePoll_; }

    // The key in a slot of an action (SDL_SCANCODE_UNKNOWN: none).
    SDL_Scancode Key(KeyAction action, size_t slot) const;
    // Puts key in the slot; a key does one thing only, so it leaves any other slot it had.
    void Bind(KeyAction action, size_t slot, SDL_Scancode key);
    void ResetToDefaults();
    // Whether key is bound to anything here.
    bool Uses(SDL_Scancode key) const;
    // Takes key away from every action (another player's half now has it).
    void Unbind(SDL_Scancode key);

    // Reads the layout from the preferences; a malformed entry is logged and keeps its default.
    void LoadLayout(const Preferences& preferences);
    // Writes the layout to the preferences and saves them; false when saving failed.
    bool SaveLayout(Preferences& preferences) const;

    void Poll(InputFrame& frame) override;

private:
    bool ActionHeld(KeyAction action) const;
    bool ActionTapped(KeyAction action) const;

    using Layout = std::array<std::array<SDL_Scancode, kKeysPerAction>, kKeyActionCount>;
    KeyboardHalf half_;
    Layout layout_{};
    std::array<bool, SDL_NUM_SCANCODES> down_{};
    std::array<bool, SDL_NUM_SCANCODES> pressedSincePoll_{};
    std::array<bool, SDL_NUM_SCANCODES> releasedSincePoll_{};
};

}  // namespace bx
