#pragma once
// The two players' controls when two people play on one machine: a controls snapshot each, fed
// every event the game's shared controls hear, pointed at the devices each player has (see
// bx::AssignDevices). Made on first use, so the keyboard halves' stored layouts are read from
// the data directory in use by then.
//
//   TwoPlayerControls& duo = TwoPlayerControls::Shared();
//   duo.Assign();                       // the mode starts: devices by the pads plugged in now
//   player->inputCtr.SetSource(&duo.controls(0));
#include <SDL_joystick.h>

#include <cstdint>
#include <memory>

#include "platform/input/DeviceAssignment.h"
#include "platform/input/Input.h"

class TwoPlayerControls {
public:
    static TwoPlayerControls& Shared();
    ~TwoPlayerControls();

    // side 0: the first player, 1: the second.
    bx::Input& controls(int side) { return side == 0 ? first_ : second_; }
    const bx::TwoPlayerDevices& devices() const { return devices_; }

    // Devices by the pads plugged in now; the keyboard layouts read again.
    void Assign();
    // Devices handed out by the caller (a pad given to a player after a plug change).
    void Use(const bx::TwoPlayerDevices& devices);
    // The pads plugged in or out since Assign or the last Use; what changed, in pad.
    enum class PadChange { None, PluggedIn, Unplugged };
    PadChange PollPadChange(SDL_JoystickID& pad);

    // Both snapshots forget what they held (a new match, a menu in between).
    void Clear();

private:
    TwoPlayerControls();
    bx::Input first_, second_;
    bx::TwoPlayerDevices devices_{};
    uint32_t seenChanges_ = 0;
};
