/*
 * Builders for the keyboard and controller events the input tests pass to HandleEvent. Each starts
 * from a zeroed SDL_Event and fills in the type and the fields of that type's union member, so
 * nothing goes through SDL's queue.
 */
#pragma once
// SDL events built by hand, as the window loop would deliver them.
#include <SDL_events.h>

namespace bx::test {

inline SDL_Event KeyEvent(SDL_Scancode key, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    // Only the scancode, the key's physical place, is set; keysym.sym stays 0.
    e.key.keysym.scancode = key;
    return e;
}

inline SDL_Event PadAxisEvent(SDL_JoystickID pad, SDL_GameControllerAxis axis, int16_t value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = value;
    return e;
}

inline SDL_Event PadButtonEvent(SDL_JoystickID pad, SDL_GameControllerButton button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = pad;
    e.cbutton.button = static_cast<Uint8>(button);
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

// What which means depends on the type: a device index for SDL_CONTROLLERDEVICEADDED, an instance
// id for SDL_CONTROLLERDEVICEREMOVED.
inline SDL_Event PadDeviceEvent(Uint32 type, Sint32 which) {
    SDL_Event e{};
    e.type = type;
    e.cdevice.which = which;
    return e;
}

}  // namespace bx::test
