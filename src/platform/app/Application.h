#pragma once
// The window and its loop: SDL events in, fixed 1/60 s world steps, the renderer out.
// A window is 1280x720 logical pixels, resizable and letterboxed to 16:9, vsync on, F11 toggles
// fullscreen; it draws at the display's rate and runs as many fixed steps as the time of each
// displayed frame holds (FixedStepClock: a bounded number, the rest carried), so a window plays
// the same steps as a headless run. Headless, the frame goes to an offscreen 1280x720 surface
// through SDL's software renderer, one step per frame, and a screenshot of a chosen frame can be
// written. A frame draws the world once, after its last step (a frame without a step draws the
// same world again).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/FixedStepClock.h"

union SDL_Event;
struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace bx {

class World;
class Renderer;
class DrawAfterLastStep;

struct ApplicationSettings {
    std::string title = "Brawlix";
    bool headless = false;                       // offscreen surface, fixed steps, no window
    bool vsync = true;                           // in a window
    int windowWidth = 1280, windowHeight = 720;  // initial window size in pixels
    std::string screenshotPath;                  // write frame screenshotFrame there as PNG, then stop
    int screenshotFrame = 1;                     // 1: the first frame drawn
    FixedStepSettings steps;                     // how displayed frames become world steps
    // Seconds on any fixed origin, read once a frame; null: SDL's performance counter in a window,
    // one step per frame headless. Tests give a fake clock to drive the window loop.
    std::function<double()> clock;
};

class Application {
public:
    explicit Application(ApplicationSettings settings = {});
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Creates the window (or offscreen surface) and renderer; false, logged, when it cannot.
    bool Open();
    // Steps and draws the world: frames <= 0 runs until quit (or the screenshot frame). Returns
    // the process exit code: 0, or 1 when the screenshot could not be written.
    int Run(World& world, int frames = 0);

    // Every SDL event goes to these first (keyboard and gamepad controls listen here).
    void AddEventListener(std::function<void(const SDL_Event&)> listener);
    // Canvas units (1280x720, y down) of a window pixel, through the letterbox.
    void WindowToCanvas(float x, float y, float& cx, float& cy) const;

    // The pixels of the last drawn frame as a PNG; false, logged, on failure.
    bool SaveScreenshot(const std::string& path);
    void ToggleFullscreen();
    void SetFullscreen(bool on);
    bool fullscreen() const { return fullscreen_; }

    Renderer* renderer() const { return renderer_.get(); }
    SDL_Window* window() const { return window_; }
    bool headless() const { return settings_.headless; }
    uint64_t framesDrawn() const { return framesDrawn_; }

    // The running application (one at a time), for pieces that need the window; null if none.
    static Application* Current();

private:
    void HandleEvent(const SDL_Event& event, World& world);
    void UpdateTextDensity();  // text raster scale from the window's real size

    ApplicationSettings settings_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    SDL_Surface* target_ = nullptr;  // headless frame
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<DrawAfterLastStep> drawer_;  // the renderer's place in the world's frame
    std::vector<std::function<void(const SDL_Event&)>> listeners_;
    bool videoStarted_ = false;
    bool inputHooked_ = false;  // the controls listen to this window's events
    bool fullscreen_ = false;
    uint64_t framesDrawn_ = 0;
};

}  // namespace bx
