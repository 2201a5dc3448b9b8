#pragma once
// Gamepads through SDL_GameController (SDL's built-in mapping database names the buttons of
// common pads), plugged in and out while the game runs, with rumble for the game's haptics.
//
// Mapping: left stick and d-pad move; A attack, B block, X ki, Y teleport, right shoulder or
// right trigger charge, left shoulder or left trigger block, Back or a click of the right stick
// taps the screen. Start is left to the game (it opens the pause menu); every button can also be
// read raw, whatever the mapping.
#include <SDL_gamecontroller.h>

#include <array>
#include <cstdint>
#include <string>

#include "platform/core/Math.h"
#include "platform/input/InputTypes.h"

union SDL_Event;

namespace bx {

class Preferences;

class GamepadInput : public InputSource {
public:
    static constexpr int kMaxPads = 4;
    static constexpr const char* kPreferencesKey = "GamepadLayout";
    static constexpr int kUnmapped = -1;

    GamepadInput() { ResetToDefaults(); }

    float deadzone = 0.2f;  // stick deflection (0..1 of full) that still reads as centred
    // A modifier button (SDL_GameControllerButton; SDL_CONTROLLER_BUTTON_INVALID: none): it feeds
    // no control itself, and while it is held on a pad that pad's buttons, d-pad and triggers feed
    // none either (a tool reads them raw as chords); the stick still moves.
    int modifier = SDL_CONTROLLER_BUTTON_INVALID;

    // Which pads feed this source: all of them (one player), one (each player has a pad of their
    // own, by SDL instance id) or none (the player is on the keyboard).
    static constexpr SDL_JoystickID kAllPads = -1;
    static constexpr SDL_JoystickID kNoPad = -2;
    SDL_JoystickID reads = kAllPads;

    // Starts SDL's game controller subsystem (the window loop calls it once SDL is up); pads
    // already plugged in then arrive as device-added events.
    bool Start();
    // SDL_CONTROLLERDEVICEADDED / REMOVED, axis and button events. True when it was one.
    bool HandleEvent(const SDL_Event& event);

    int connectedCount() const;  // pads opened through SDL
    // The pads known (opened, or seen through events), oldest first; count of them in n.
    std::array<SDL_JoystickID, kMaxPads> PadIds(int& n) const;
    // Goes up by one whenever a pad is plugged in or out.
    uint32_t deviceChanges() const { return deviceChanges_; }

    // Haptics on the pad used last. Each returns true when a rumble was sent; with no pad (or
    // one that cannot rumble) they do nothing.
    bool LightPulse();                             // a short light tick (a hit landing)
    bool Vibrate(float seconds, float amplitude);  // amplitude 0..1
    bool Cancel();                                 // stops any rumble
    uint32_t rumblesSent() const { return rumblesSent_; }

    void Poll(InputFrame& frame) override;

    // Raw buttons of every pad: pressed since the last Poll (read before polling it).
    using ButtonSet = std::array<bool, SDL_CONTROLLER_BUTTON_MAX>;
    ButtonSet ButtonsPressedSincePoll() const;
    ButtonSet ButtonsDown() const;

    // What the player reads on the help screen: "A", "B / LB / LT" for a control, "Left stick /
    // D-pad" for moving, from the layout in use.
    std::string Describe(InputButton button) const;
    static std::string DescribeMove();
    static const char* ButtonLabel(SDL_GameControllerButton button);

    // The remappable buttons: which control (an InputButton) each gives, kUnmapped for none.
    int Mapped(SDL_GameControllerButton button) const;
    // Whether a control may be put on the button: Start pauses and the d-pad moves, whatever the layout.
    static bool Remappable(SDL_GameControllerButton button);
    // Puts a control (or kUnmapped) on a remappable button; false, changing nothing, otherwise.
    bool BindButton(SDL_GameControllerButton button, int control);
    // The first button giving a control, in SDL's order; SDL_CONTROLLER_BUTTON_INVALID when none.
    SDL_GameControllerButton FirstButton(InputButton control) const;
    void ResetToDefaults();
    // The layout as "a=ATK;b=BLOCK;..." under kPreferencesKey; a malformed entry is logged and
    // skipped, and no stored layout means the defaults.
    void LoadLayout(const Preferences& preferences);
    bool SaveLayout(Preferences& preferences) const;

    // A stick reading after the radial deadzone: 0 inside it, then rescaled so that just past
    // the deadzone is near 0 and full deflection stays 1. Keeps the direction.
    static Vec2 ApplyDeadzone(Vec2 stick, float deadzone);

private:
    std::array<int8_t, SDL_CONTROLLER_BUTTON_MAX> map_{};
    struct Pad {
        bool used = false;
        SDL_JoystickID instance = -1;
        SDL_GameController* controller = nullptr;           // null for pads only seen through events
        std::array<float, SDL_CONTROLLER_AXIS_MAX> axes{};  // -1..1 (triggers 0..1)
        std::array<bool, SDL_CONTROLLER_BUTTON_MAX> down{};
        std::array<bool, SDL_CONTROLLER_BUTTON_MAX> pressedSincePoll{};
        std::array<bool, SDL_CONTROLLER_BUTTON_MAX> releasedSincePoll{};
    };
    Pad* FindPad(SDL_JoystickID instance, bool create);
    bool Reads(const Pad& pad) const {
        return pad.used && (reads == kAllPads || (reads != kNoPad && pad.instance == reads));
    }
    void Close(Pad& pad);
    bool Rumble(float low, float high, uint32_t milliseconds);

    std::array<Pad, kMaxPads> pads_{};
    SDL_JoystickID lastUsed_ = -1;
    uint32_t rumblesSent_ = 0;
    uint32_t deviceChanges_ = 0;
    uint32_t nextOrder_ = 0;
    std::array<uint32_t, kMaxPads> order_{};  // when each slot's pad arrived
};

}  // namespace bx
