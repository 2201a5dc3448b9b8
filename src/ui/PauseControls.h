#pragma once
// The controls that open the pause menu, in one place for the key handler and the help screen.
// They are fixed (not in the remappable layout): a player must always find the way out.
#include <SDL_gamecontroller.h>
#include <SDL_scancode.h>

inline constexpr SDL_Scancode kPauseKey = SDL_SCANCODE_ESCAPE;
inline constexpr SDL_GameControllerButton kPausePadButton = SDL_CONTROLLER_BUTTON_START;
