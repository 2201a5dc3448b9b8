#pragma once
// The 1280x720 surface the headless game draws into, with SDL's software renderer over it: what
// a drawn benchmark frame is measured against. Empty (false) when SDL cannot make either.
struct SDL_Renderer;
struct SDL_Surface;

namespace bench {

class SoftwareCanvas {
public:
    SoftwareCanvas();
    ~SoftwareCanvas();
    SoftwareCanvas(const SoftwareCanvas&) = delete;
    SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

    explicit operator bool() const { return sdl_ != nullptr; }
    SDL_Surface* surface() const { return surface_; }
    SDL_Renderer* sdl() const { return sdl_; }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
};

}  // namespace bench
