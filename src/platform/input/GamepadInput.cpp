/*
 * Turns SDL game controller events into the game's controls and sends rumble back. HandleEvent
 * records axes, held buttons and the presses and releases since the last poll in a fixed set of
 * pad slots. Poll folds the slots it reads into one InputFrame through the button map, then clears
 * those press and release marks, so ButtonsPressedSincePoll must be asked before Poll. The map can
 * be rebound and goes to and from the preferences as text, while triggers and movement are fixed.
 */
#include "platform/input/GamepadInput.h"

#include <algorithm>

#include <SDL.h>

#include <cmath>

#include "platform/log/Log.h"
#include "platform/storage/Preferences.h"

namespace bx {
namespace {
spdlog::logger& inputLog() {
    static spdlog::logger& log = log::Get("input");
    return log;
}

struct ButtonMap {
    SDL_GameControllerButton pad;
    InputButton button;
};
// Defaults only. Several buttons may share a control, but a button has at most one.
constexpr ButtonMap kButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, InputButton::ATK},
    {SDL_CONTROLLER_BUTTON_B, InputButton::BLOCK},
    {SDL_CONTROLLER_BUTTON_X, InputButton::KI},
    {SDL_CONTROLLER_BUTTON_Y, InputButton::TELEPORT},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, InputButton::CHARGE},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, InputButton::BLOCK},
    {SDL_CONTROLLER_BUTTON_BACK, InputButton::SCREEN_TAB},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, InputButton::SCREEN_TAB},
};
struct TriggerMap {
    SDL_GameControllerAxis axis;
    InputButton button;
    const char* label;
};
// Triggers are axes in SDL, so they sit outside the button map and rebinding does not touch them.
constexpr TriggerMap kTriggers[] = {
    {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, InputButton::CHARGE, "RT"},
    {SDL_CONTROLLER_AXIS_TRIGGERLEFT, InputButton::BLOCK, "LT"},
};
constexpr float kTriggerPressed = 0.5f;  // trigger travel that counts as a press

// The negative end is -32768, which would give about -1.00003; the clamp holds it at -1.
float AxisValue(int16_t raw) {
    float v = static_cast<float>(raw) / 32767.0f;
    return v < -1 ? -1 : (v > 1 ? 1 : v);
}
}  // namespace

// Rescales the travel beyond the dead zone so movement starts from zero without a jump. With a
// dead zone of 0.2, a length of 0.6 becomes (0.6 - 0.2) / 0.8 = 0.5 in the same direction.
Vec2 GamepadInput::ApplyDeadzone(Vec2 stick, float deadzone) {
    const float length = stick.Length();
    // The negated comparison also catches a NaN length; the second test keeps zero out of the
    // division below.
    if (!(length > deadzone) || length <= 0) return {};
    // Capped below 1 so the divisor cannot reach zero.
    deadzone = Clamp(deadzone, 0.0f, 0.99f);
    const float scaled = Clamp01((length - deadzone) / (1.0f - deadzone));
    return stick * (scaled / length);
}

bool GamepadInput::Start() {
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        inputLog().warn("gamepads unavailable: {}", SDL_GetError());
        return false;
    }
    return true;
}

// Finds a pad's slot or, with create, claims the first free one and stamps it with the next order
// number. Returns null when the pad is unknown and no slot may be or can be claimed.
GamepadInput::Pad* GamepadInput::FindPad(SDL_JoystickID instance, bool create) {
    for (Pad& p : pads_)
        if (p.used && p.instance == instance) return &p;
    if (!create) return nullptr;
    for (size_t i = 0; i < pads_.size(); ++i) {
        Pad& p = pads_[i];
        if (!p.used) {
            p = Pad{};
            p.used = true;
            p.instance = instance;
            order_[i] = nextOrder_++;
            ++deviceChanges_;
            return &p;
        }
    }
    return nullptr;  // more pads than we track: the extra one is ignored
}

// Frees the slot and counts a device change. lastUsed_ is checked first because the reset wipes
// the instance it is compared with.
void GamepadInput::Close(Pad& pad) {
    if (pad.controller) SDL_GameControllerClose(pad.controller);
    if (lastUsed_ == pad.instance) lastUsed_ = -1;
    pad = Pad{};
    ++deviceChanges_;
}

// A slot claimed by an axis or button event has no open controller and is not counted here, though
// PadIds does list it.
int GamepadInput::connectedCount() const {
    int n = 0;
    for (const Pad& p : pads_) n += p.used && p.controller ? 1 : 0;
    return n;
}

// Puts n ids first and fills the rest with kNoPad. Slots are reused, so slot order is not age: if
// slot 0 was refilled with stamp 5 while slot 1 holds stamp 2, slot 1 comes first.
std::array<SDL_JoystickID, GamepadInput::kMaxPads> GamepadInput::PadIds(int& n) const {
    std::array<size_t, kMaxPads> slots{};
    n = 0;
    for (size_t i = 0; i < pads_.size(); ++i)
        if (pads_[i].used) slots[static_cast<size_t>(n++)] = i;
    // Oldest first: at most four, so a plain insertion sort.
    for (int i = 1; i < n; ++i)
        for (int j = i; j > 0 && order_[slots[size_t(j)]] < order_[slots[size_t(j - 1)]]; --j)
            std::swap(slots[size_t(j)], slots[size_t(j - 1)]);
    std::array<SDL_JoystickID, kMaxPads> ids{};
    ids.fill(kNoPad);
    for (int i = 0; i < n; ++i) ids[static_cast<size_t>(i)] = pads_[slots[static_cast<size_t>(i)]].instance;
    return ids;
}

void GamepadInput::ForgetPads() {
    for (Pad& pad : pads_)
        if (pad.used) Close(pad);
}

// True means the event was a gamepad one, even if it was ignored.
bool GamepadInput::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            // which is a device index here; it becomes an instance id once opened.
            SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which);
            if (!controller) {
                inputLog().warn("gamepad {} could not be opened: {}", event.cdevice.which, SDL_GetError());
                return true;
            }
            SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
            if (FindPad(id, false)) {  // SDL may announce a pad opened already
                // SDL counts opens of the same controller, so the surplus one is closed to keep
                // the count balanced.
                SDL_GameControllerClose(controller);
                return true;
            }
            Pad* pad = FindPad(id, true);
            if (!pad) {
                inputLog().warn(
                    "more than {} gamepads; '{}' is ignored", kMaxPads,
                    SDL_GameControllerName(controller) ? SDL_GameControllerName(controller) : "?");
                SDL_GameControllerClose(controller);
                return true;
            }
            pad->controller = controller;
            lastUsed_ = id;
            const char* name = SDL_GameControllerName(controller);
            inputLog().info("gamepad connected: {}", name ? name : "unnamed");
            return true;
        }
        case SDL_CONTROLLERDEVICEREMOVED:
            if (Pad* pad = FindPad(event.cdevice.which, false)) {
                inputLog().info("gamepad disconnected");
                Close(*pad);
            }
            return true;
        case SDL_CONTROLLERAXISMOTION:
            // The axis number indexes an array, so larger values are dropped.
            if (event.caxis.axis < SDL_CONTROLLER_AXIS_MAX) {
                if (Pad* pad = FindPad(event.caxis.which, true)) {
                    pad->axes[event.caxis.axis] = AxisValue(event.caxis.value);
                    lastUsed_ = pad->instance;
                }
            }
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (event.cbutton.button < SDL_CONTROLLER_BUTTON_MAX) {
                if (Pad* pad = FindPad(event.cbutton.which, true)) {
                    const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
                    const uint8_t b = event.cbutton.button;
                    // Only a real change sets a mark, so a repeated event for a held button is not
                    // a new press.
                    if (pad->down[b] != down) {
                        pad->down[b] = down;
                        (down ? pad->pressedSincePoll : pad->releasedSincePoll)[b] = true;
                    }
                    lastUsed_ = pad->instance;
                }
            }
            return true;
        default:
            return false;
    }
}

// Merges the pads it reads: buttons add up, and movement is summed then clamped, so two sticks
// pushed fully right give 1, not 2.
void GamepadInput::Poll(InputFrame& frame) {
    Vec2 move{};
    for (Pad& pad : pads_) {
        if (!Reads(pad)) {
            // Marks of a pad that is not read are dropped, or they would fire once it is read
            // again.
            pad.pressedSincePoll.fill(false);
            pad.releasedSincePoll.fill(false);
            continue;
        }
        // SDL's stick y grows downwards; ours grows upwards.
        Vec2 stick = ApplyDeadzone(
            {pad.axes[SDL_CONTROLLER_AXIS_LEFTX], -pad.axes[SDL_CONTROLLER_AXIS_LEFTY]}, deadzone);
        const bool hasModifier = modifier >= 0 && modifier < SDL_CONTROLLER_BUTTON_MAX;
        const bool chord = hasModifier && pad.down[size_t(modifier)];
        // While the modifier is held, this pad gives only stick movement. Clearing the marks keeps
        // a button tapped during the chord from firing after the modifier is released.
        if (chord) {
            move += stick;
            pad.pressedSincePoll.fill(false);
            pad.releasedSincePoll.fill(false);
            continue;
        }
        Vec2 dpad{(pad.down[SDL_CONTROLLER_BUTTON_DPAD_RIGHT] ? 1.0f : 0.0f) -
                      (pad.down[SDL_CONTROLLER_BUTTON_DPAD_LEFT] ? 1.0f : 0.0f),
                  (pad.down[SDL_CONTROLLER_BUTTON_DPAD_UP] ? 1.0f : 0.0f) -
                      (pad.down[SDL_CONTROLLER_BUTTON_DPAD_DOWN] ? 1.0f : 0.0f)};
        // Within a pad the D-pad replaces the stick. Opposite directions cancel to zero, which
        // lets the stick through.
        move += dpad.x != 0 || dpad.y != 0 ? dpad : stick;
        for (size_t b = 0; b < map_.size(); ++b) {
            if (map_[b] == kUnmapped || (hasModifier && static_cast<int>(b) == modifier)) continue;
            auto control = static_cast<InputButton>(map_[b]);
            if (pad.down[b]) frame.Press(control);
            // A quick press and release between polls leaves down false, so without this Tap it
            // would be lost.
            if (pad.pressedSincePoll[b] && pad.releasedSincePoll[b]) frame.Tap(control);
        }
        for (const TriggerMap& t : kTriggers)
            if (pad.axes[t.axis] > kTriggerPressed) frame.Press(t.button);
        pad.pressedSincePoll.fill(false);
        pad.releasedSincePoll.fill(false);
    }
    frame.SetAxis(InputAxis::Horizontal, Clamp(move.x, -1, 1));
    frame.SetAxis(InputAxis::Vertical, Clamp(move.y, -1, 1));
}

int GamepadInput::Mapped(SDL_GameControllerButton button) const {
    if (button < 0 || button >= SDL_CONTROLLER_BUTTON_MAX) return kUnmapped;
    return map_[static_cast<size_t>(button)];
}

// The D-pad is refused because Poll reads it directly for movement.
bool GamepadInput::Remappable(SDL_GameControllerButton button) {
    if (button < 0 || button >= SDL_CONTROLLER_BUTTON_MAX) return false;
    switch (button) {
        case SDL_CONTROLLER_BUTTON_START:
        case SDL_CONTROLLER_BUTTON_GUIDE:
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return false;
        default:
            return true;
    }
}

// Passing kUnmapped clears the button. A false result leaves the map unchanged.
bool GamepadInput::BindButton(SDL_GameControllerButton button, int control) {
    if (!Remappable(button) || control < kUnmapped || control >= static_cast<int>(kInputButtonCount))
        return false;
    map_[static_cast<size_t>(button)] = static_cast<int8_t>(control);
    return true;
}

// The lowest SDL button number wins when several share the control. Triggers are not considered.
SDL_GameControllerButton GamepadInput::FirstButton(InputButton control) const {
    for (size_t b = 0; b < map_.size(); ++b)
        if (map_[b] == static_cast<int>(control)) return static_cast<SDL_GameControllerButton>(b);
    return SDL_CONTROLLER_BUTTON_INVALID;
}

void GamepadInput::ResetToDefaults() {
    map_.fill(kUnmapped);
    for (const ButtonMap& m : kButtons) map_[m.pad] = static_cast<int8_t>(m.button);
}

// A stored layout starts from an empty map, so buttons it leaves out end up unmapped rather than
// on their defaults. If a button appears twice, the later entry wins.
void GamepadInput::LoadLayout(const Preferences& preferences) {
    const std::string text = preferences.GetString(kPreferencesKey);
    ResetToDefaults();
    if (text.empty()) return;
    map_.fill(kUnmapped);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(';', start);
        if (end == std::string::npos) end = text.size();
        const std::string entry = text.substr(start, end - start);
        start = end + 1;
        const size_t eq = entry.find('=');
        SDL_GameControllerButton button = SDL_CONTROLLER_BUTTON_INVALID;
        int control = kUnmapped;
        if (eq != std::string::npos) {
            button = SDL_GameControllerGetButtonFromString(entry.substr(0, eq).c_str());
            for (size_t c = 0; c < kInputButtonCount; ++c)
                if (InputButtonName(static_cast<InputButton>(c)) == std::string_view(entry).substr(eq + 1))
                    control = static_cast<int>(c);
        }
        // kUnmapped is tested separately because BindButton accepts it, and an unknown control
        // name would then clear the button without an error. An unknown button name comes back as
        // INVALID, which BindButton refuses.
        if (control == kUnmapped || !BindButton(button, control))
            inputLog().error("preferences '{}': entry '{}' is not a remappable button and a control; skipped",
                             kPreferencesKey, entry);
    }
}

// Writes name=control entries joined by semicolons, the form LoadLayout parses, with SDL's own
// button names.
bool GamepadInput::SaveLayout(Preferences& preferences) const {
    std::string text;
    for (size_t b = 0; b < map_.size(); ++b) {
        if (map_[b] == kUnmapped) continue;
        const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(b));
        if (!name) continue;
        if (!text.empty()) text += ';';
        text += std::string(name) + "=" + std::string(InputButtonName(static_cast<InputButton>(map_[b])));
    }
    preferences.SetString(kPreferencesKey, text);
    return preferences.Save();
}

// Reports physical buttons whether mapped or not, including the modifier and the D-pad.
GamepadInput::ButtonSet GamepadInput::ButtonsPressedSincePoll() const {
    ButtonSet pressed{};
    for (const Pad& pad : pads_)
        if (Reads(pad))
            for (size_t b = 0; b < pressed.size(); ++b) pressed[b] = pressed[b] || pad.pressedSincePoll[b];
    return pressed;
}

GamepadInput::ButtonSet GamepadInput::ButtonsDown() const {
    ButtonSet down{};
    for (const Pad& pad : pads_)
        if (Reads(pad))
            for (size_t b = 0; b < down.size(); ++b) down[b] = down[b] || pad.down[b];
    return down;
}

const char* GamepadInput::ButtonLabel(SDL_GameControllerButton button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return "A";
        case SDL_CONTROLLER_BUTTON_B:
            return "B";
        case SDL_CONTROLLER_BUTTON_X:
            return "X";
        case SDL_CONTROLLER_BUTTON_Y:
            return "Y";
        case SDL_CONTROLLER_BUTTON_BACK:
            return "Back";
        case SDL_CONTROLLER_BUTTON_GUIDE:
            return "Guide";
        case SDL_CONTROLLER_BUTTON_START:
            return "Start";
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return "L3";
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return "R3";
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return "LB";
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return "RB";
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return "D-pad up";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return "D-pad down";
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return "D-pad left";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return "D-pad right";
        default:
            return "?";
    }
}

// Lists buttons in SDL order, then triggers: with the default map BLOCK gives "B / LB / LT".
std::string GamepadInput::Describe(InputButton button) const {
    std::string text;
    const auto add = [&text](const char* label) {
        if (!text.empty()) text += " / ";
        text += label;
    };
    for (size_t b = 0; b < map_.size(); ++b)
        if (map_[b] == static_cast<int>(button)) add(ButtonLabel(static_cast<SDL_GameControllerButton>(b)));
    for (const TriggerMap& t : kTriggers)
        if (t.button == button) add(t.label);
    return text;
}

std::string GamepadInput::DescribeMove() {
    return "Left stick / D-pad";
}

// Tries the last used pad, then the first open one in slot order; false when none is open or SDL
// refuses. Strengths are clamped and scaled to 16 bits: 0.25 becomes 16383.
bool GamepadInput::Rumble(float low, float high, uint32_t milliseconds) {
    Pad* pad = lastUsed_ >= 0 ? FindPad(lastUsed_, false) : nullptr;
    if (!pad || !pad->controller) {
        for (Pad& p : pads_) {  // the last used pad went away: any open pad will do
            if (p.used && p.controller) {
                pad = &p;
                break;
            }
        }
    }
    if (!pad || !pad->controller) return false;
    auto strength = [](float v) { return static_cast<uint16_t>(Clamp01(v) * 65535.0f); };
    if (SDL_GameControllerRumble(pad->controller, strength(low), strength(high), milliseconds) != 0)
        return false;
    ++rumblesSent_;
    return true;
}

bool GamepadInput::LightPulse() {
    return Rumble(0.25f, 0.45f, 60);
}

bool GamepadInput::Vibrate(float seconds, float amplitude) {
    // Zero, negative and NaN durations all stop the rumble.
    if (!(seconds > 0)) return Cancel();
    // The 60 second cap keeps the milliseconds well within uint32_t.
    const float ms = std::fmin(seconds, 60.0f) * 1000.0f;
    return Rumble(amplitude, amplitude, static_cast<uint32_t>(ms));
}

// A zero-strength rumble replaces the running one. It goes through Rumble, so it reaches one pad
// and also raises rumblesSent_.
bool GamepadInput::Cancel() {
    return Rumble(0, 0, 0);
}

}  // namespace bx
