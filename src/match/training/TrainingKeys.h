#pragma once
// The training ground's own keys: one table of every tool's binding (keyboard key, gamepad chord
// and what it does), read by the tools that answer to them and listed by the help panel, so a key
// is named in one place only. The fight's own controls (arrows/WASD, J, U, L, K, I, O, Space) and
// F1 (the overlay) are not here.
//
// On a gamepad the training ground uses Back as a modifier: while Back is held its own tap is not
// sent to the fight and the fighter's buttons (and the d-pad) do the training tools instead.
//
//   for (const TrainingBinding& b : kTrainingKeys) ...;
//   const TrainingBinding& step = TrainingKey(TrainingAction::StepOnce);
#include <SDL_gamecontroller.h>
#include <SDL_scancode.h>

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/input/Input.h"

// What a training key does.
enum class TrainingAction : uint8_t {
    FrameData,       // the frame data panel and the frame meter on/off
    InputDisplay,    // the input display on/off
    Help,            // the help panel on/off
    Reset,           // both fighters back to their start at once
    Record,          // record the partner into the next slot (again: stop)
    Playback,        // playback mode: off / slot 1 / slot 2 / loop / random
    NextOption,      // the next partner option
    PreviousOption,  // the previous partner option
    Ki0,             // the KI a reset gives: 0 %
    Ki25,            // 25 %
    Ki50,            // 50 %
    Ki100,           // 100 %
    Stepping,        // frame stepping on/off
    StepOnce,        // one fight frame while stepping (held: keeps stepping at a slow repeat)
    Count,
};

inline constexpr size_t kTrainingActionCount = static_cast<size_t>(TrainingAction::Count);

// No gamepad chord for an action.
inline constexpr int kNoPadButton = SDL_CONTROLLER_BUTTON_INVALID;

struct TrainingBinding {
    TrainingAction action;
    SDL_Scancode key;
    bool shift;           // the key with Shift held (without Shift it is another binding)
    int padButton;        // SDL_GameControllerButton pressed with Back held; kNoPadButton: none
    const char* keyName;  // as the help panel shows it
    const char* padName;  // "Back+A"; empty: none
    const char* does;     // what it does, for the help panel
};

// In the order the help panel lists them.
inline constexpr std::array<TrainingBinding, kTrainingActionCount> kTrainingKeys{{
    {TrainingAction::FrameData, SDL_SCANCODE_F2, false, kNoPadButton, "F2", "",
     "frame data and meter on/off"},
    {TrainingAction::InputDisplay, SDL_SCANCODE_F3, false, kNoPadButton, "F3", "", "input display on/off"},
    {TrainingAction::Help, SDL_SCANCODE_F4, false, SDL_CONTROLLER_BUTTON_Y, "F4", "Back+Y",
     "this help on/off"},
    {TrainingAction::Reset, SDL_SCANCODE_F5, false, SDL_CONTROLLER_BUTTON_B, "F5", "Back+B", "instant reset"},
    {TrainingAction::Record, SDL_SCANCODE_F6, false, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "F6", "Back+RB",
     "record into the next slot (again: stop)"},
    {TrainingAction::Playback, SDL_SCANCODE_F7, false, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "F7", "Back+LB",
     "playback: off / slot 1 / slot 2 / loop / random"},
    {TrainingAction::NextOption, SDL_SCANCODE_F8, false, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "F8", "Back+right",
     "next partner option"},
    {TrainingAction::PreviousOption, SDL_SCANCODE_F8, true, SDL_CONTROLLER_BUTTON_DPAD_LEFT, "Shift+F8",
     "Back+left", "previous partner option"},
    {TrainingAction::Ki0, SDL_SCANCODE_1, false, kNoPadButton, "1", "", "reset KI to 0 %"},
    {TrainingAction::Ki25, SDL_SCANCODE_2, false, kNoPadButton, "2", "", "reset KI to 25 %"},
    {TrainingAction::Ki50, SDL_SCANCODE_3, false, kNoPadButton, "3", "", "reset KI to 50 %"},
    {TrainingAction::Ki100, SDL_SCANCODE_4, false, kNoPadButton, "4", "", "reset KI to 100 %"},
    {TrainingAction::Stepping, SDL_SCANCODE_F9, false, SDL_CONTROLLER_BUTTON_A, "F9", "Back+A",
     "frame stepping on/off"},
    {TrainingAction::StepOnce, SDL_SCANCODE_F10, false, SDL_CONTROLLER_BUTTON_X, "F10", "Back+X",
     "advance one frame (held: repeats)"},
}};

// The gamepad button that is the modifier of every chord above.
inline constexpr int kTrainingPadModifier = SDL_CONTROLLER_BUTTON_BACK;

// The binding of an action (the table holds each action once, in the enum's order).
constexpr const TrainingBinding& TrainingKey(TrainingAction action) {
    return kTrainingKeys[static_cast<size_t>(action)];
}

static_assert(
    [] {
        for (size_t i = 0; i < kTrainingKeys.size(); ++i)
            if (static_cast<size_t>(kTrainingKeys[i].action) != i) return false;
        return true;
    }(),
    "kTrainingKeys lists every action once, in the enum's order");

// Whether the action's key (with Shift as the binding asks) or its gamepad chord (Back held, the
// button pressed) went down in this snapshot.
inline bool TrainingKeyPressed(const bx::Input& input, TrainingAction action) {
    const TrainingBinding& b = TrainingKey(action);
    const bool shift = input.KeyHeld(SDL_SCANCODE_LSHIFT) || input.KeyHeld(SDL_SCANCODE_RSHIFT);
    if (input.KeyPressed(b.key) && shift == b.shift) return true;
    return b.padButton != kNoPadButton && input.PadButtonHeld(kTrainingPadModifier) &&
           input.PadButtonPressed(b.padButton);
}

// The same for held (the key or the chord down now).
inline bool TrainingKeyHeld(const bx::Input& input, TrainingAction action) {
    const TrainingBinding& b = TrainingKey(action);
    const bool shift = input.KeyHeld(SDL_SCANCODE_LSHIFT) || input.KeyHeld(SDL_SCANCODE_RSHIFT);
    if (input.KeyHeld(b.key) && shift == b.shift) return true;
    return b.padButton != kNoPadButton && input.PadButtonHeld(kTrainingPadModifier) &&
           input.PadButtonHeld(b.padButton);
}
