/*
 * Owns an offscreen surface and the software renderer that draws into it.
 */
#include "support/SoftwareCanvas.h"

#include <SDL.h>

namespace bench {

SoftwareCanvas::SoftwareCanvas() {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    sdl_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (sdl_) SDL_RenderSetLogicalSize(sdl_, 1280, 720);
}

SoftwareCanvas::~SoftwareCanvas() {
    // The renderer uses the surface, so it goes first.
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
}

}  // namespace bench
