/*
 * Keeps one controls snapshot for each of two players and points it at a keyboard or gamepad.
 * Assign works out the split from the pads plugged in and hands it to Use, which stores it,
 * applies it to both snapshots and notes the pad change counter. PollPadChange measures later
 * changes against that stored split and counter, so it is meant to run after one of the two.
 */
#include "match/TwoPlayerControls.h"

#include <algorithm>

#include "platform/input/GamepadInput.h"
#include "platform/log/Log.h"

TwoPlayerControls& TwoPlayerControls::Shared() {
    static TwoPlayerControls controls;
    return controls;
}

TwoPlayerControls::TwoPlayerControls()
    : first_(nullptr, bx::KeyboardHalf::Left), second_(nullptr, bx::KeyboardHalf::Right) {
    // The shared controls outlive these (made first, so gone last), and hand them every event.
    bx::Input::Shared().AddFollower(&first_);
    bx::Input::Shared().AddFollower(&second_);
}

// The shared controls hold plain pointers to these two members, so both are taken off before the
// members go.
TwoPlayerControls::~TwoPlayerControls() {
    bx::Input::Shared().RemoveFollower(&first_);
    bx::Input::Shared().RemoveFollower(&second_);
}

void TwoPlayerControls::Assign() {
    int n = 0;
    const auto pads = bx::Input::Shared().gamepads().PadIds(n);
    first_.ReloadLayout();
    second_.ReloadLayout();
    Use(bx::AssignDevices(std::span(pads.data(), static_cast<size_t>(n))));
}

void TwoPlayerControls::Use(const bx::TwoPlayerDevices& devices) {
    devices_ = devices;
    bx::ApplyDevices(devices_[0], first_);
    bx::ApplyDevices(devices_[1], second_);
    // Changes up to this moment count as known: with the counter at 3 here, PollPadChange answers
    // None until it moves on.
    seenChanges_ = bx::Input::Shared().gamepads().deviceChanges();
    bx::log::Get("input").info("two players: first on {}, second on {}",
                               devices_[0].keyboard ? "the keyboard" : "a gamepad",
                               devices_[1].keyboard ? "the keyboard" : "a gamepad");
}

TwoPlayerControls::PadChange TwoPlayerControls::PollPadChange(SDL_JoystickID& pad) {
    const bx::GamepadInput& pads = bx::Input::Shared().gamepads();
    if (pads.deviceChanges() == seenChanges_) return PadChange::None;
    // Noted before the search, so a change is answered by one poll and not repeated by the next.
    seenChanges_ = pads.deviceChanges();
    int n = 0;
    const auto ids = pads.PadIds(n);
    const auto* end = ids.data() + n;
    // A player's pad that is gone first: that player has nothing to play with.
    for (const bx::PlayerDevices& d : devices_) {
        // A player without a pad holds kNoPad, which is not looked up, or the missing id would
        // read as an unplugged pad.
        if (d.pad != bx::GamepadInput::kNoPad && std::find(ids.data(), end, d.pad) == end) {
            pad = d.pad;
            return PadChange::Unplugged;
        }
    }
    for (const SDL_JoystickID* id = ids.data(); id != end; ++id) {
        // With pads 4 and 7 plugged in and only 4 handed out, 4 is passed over and 7 is reported.
        if (*id != devices_[0].pad && *id != devices_[1].pad) {
            pad = *id;
            return PadChange::PluggedIn;
        }
    }
    return PadChange::None;  // a pad nobody plays with came or went
}

void TwoPlayerControls::Clear() {
    first_.Clear();
    second_.Clear();
}
