/*
 * Owns the SDL window or offscreen surface and drives the world from it. Run opens the output,
 * then on each pass feeds SDL events to the listeners, the world and the pointer router, asks a
 * FixedStepClock how many steps are due, and runs them. The renderer is hooked into the world as a
 * frame system that is armed only for the last step, so drawing happens inside that step. Open has
 * to succeed before anything else here has a renderer to work with, and Run calls it itself.
 */
#include "platform/app/Application.h"

#include "platform/input/Input.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "platform/core/World.h"
#include "platform/input/Pointer.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/text/Text.h"

namespace bx {

namespace {

auto& Log() {
    static auto& log = log::Get("engine");
    return log;
}

// Set by a successful Open and cleared by the destructor of the application it points to.
Application* g_current = nullptr;

}  // namespace

// Draws in the Render phase of the world step it is armed for (the last of a displayed frame), so
// a frame of several steps draws once, with the world as its last step left it.
class DrawAfterLastStep final : public FrameSystem {
public:
    explicit DrawAfterLastStep(Renderer& renderer) : renderer_(renderer) {}
    // Run sets this before each step and clears it after the last one, so a world stepped outside
    // that loop draws nothing through here.
    bool armed = false;
    void RunPhase(FramePhase phase, World& world) override {
        if (armed) renderer_.RunPhase(phase, world);
    }

private:
    Renderer& renderer_;
};

Application::Application(ApplicationSettings settings) : settings_(std::move(settings)) {}

// Tears down in reverse order of dependence: the drawer refers to the Renderer, the Renderer uses
// the SDL renderer, and that one draws into the surface or window.
Application::~Application() {
    drawer_.reset();
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (target_) SDL_FreeSurface(target_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    // Another application may have been opened since; its entry must survive this one's end.
    if (g_current == this) g_current = nullptr;
}

Application* Application::Current() {
    return g_current;
}

// Repeated calls return at once when the renderer exists. When a step fails, whatever was already
// made stays in the members and is released by the destructor.
bool Application::Open() {
    if (sdl_) return true;
    // SDL reads this hint when a texture is created, so it has to be set before any texture
    // exists.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (settings_.headless) {
        // The software renderer on a plain surface: the same pixels on every machine, no display.
        target_ = SDL_CreateRGBSurfaceWithFormat(
            0, static_cast<int>(kCanvasWidth), static_cast<int>(kCanvasHeight), 32, SDL_PIXELFORMAT_ARGB8888);
        sdl_ = target_ ? SDL_CreateSoftwareRenderer(target_) : nullptr;
        if (!sdl_) {
            Log().error("cannot make the offscreen frame: {}", SDL_GetError());
            return false;
        }
    } else {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            Log().error("cannot start video: {}", SDL_GetError());
            return false;
        }
        videoStarted_ = true;
        window_ = SDL_CreateWindow(settings_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   settings_.windowWidth, settings_.windowHeight,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) {
            Log().error("cannot open a window: {}", SDL_GetError());
            return false;
        }
        Uint32 flags = SDL_RENDERER_ACCELERATED | (settings_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        sdl_ = SDL_CreateRenderer(window_, -1, flags);
        // With no accelerated renderer available the window falls back to SDL's software one,
        // created without the vsync flag.
        if (!sdl_) sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!sdl_) {
            Log().error("cannot make a renderer for the window: {}", SDL_GetError());
            return false;
        }
    }
    // Letterboxed: the 1280x720 canvas keeps 16:9 in any window shape.
    SDL_RenderSetLogicalSize(sdl_, static_cast<int>(kCanvasWidth), static_cast<int>(kCanvasHeight));
    // SDL's default for fills and lines ignores alpha; blending makes translucent shapes mix with
    // what lies under them.
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    UpdateTextDensity();
    renderer_ = std::make_unique<Renderer>(sdl_);
    drawer_ = std::make_unique<DrawAfterLastStep>(*renderer_);
    if (target_) renderer_->SetSoftwareTarget(target_);
    g_current = this;
    return true;
}

void Application::AddEventListener(std::function<void(const SDL_Event&)> listener) {
    listeners_.push_back(std::move(listener));
}

// With a window the letterbox bars are taken off and the scale undone: in a 1600x720 window the
// bars are 160 wide, so x = 800 becomes 640. Without one, the input is passed through as canvas
// units.
void Application::WindowToCanvas(float x, float y, float& cx, float& cy) const {
    if (!sdl_ || !window_) {
        cx = x, cy = y;
        return;
    }
    SDL_RenderWindowToLogical(sdl_, static_cast<int>(x), static_cast<int>(y), &cx, &cy);
}

// Uses the renderer's output size in real pixels, which on a high-DPI display is larger than the
// window size. An output of 1920x1200 gives min(1.5, 1.67) = 1.5. Open calls this once and each
// size change calls it again.
void Application::UpdateTextDensity() {
    if (!window_ || !sdl_) return;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(sdl_, &w, &h) != 0 || w <= 0 || h <= 0) return;
    // The letterbox keeps 16:9: the smaller ratio is the canvas's real scale.
    Fonts::SetRasterScale(
        std::min(static_cast<float>(w) / kCanvasWidth, static_cast<float>(h) / kCanvasHeight));
}

void Application::ToggleFullscreen() {
    SetFullscreen(!fullscreen_);
}

// Does nothing without a window, so fullscreen() stays false in a headless run. The desktop mode
// keeps the display's resolution, and the logical size does the scaling.
void Application::SetFullscreen(bool on) {
    if (!window_) return;
    fullscreen_ = on;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

// Listeners see the raw event before the switch acts on it, including event types the switch
// ignores.
void Application::HandleEvent(const SDL_Event& event, World& world) {
    for (auto& listener : listeners_) listener(event);
    PointerRouter& pointers = PointerRouter::Shared();
    switch (event.type) {
        case SDL_QUIT:
            world.RequestQuit();
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateTextDensity();
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) world.SendApplicationFocus(true);
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) world.SendApplicationFocus(false);
            break;
        case SDL_KEYDOWN:
            // Holding the key sends repeats, and without this check each one would flip the mode
            // again.
            if (event.key.keysym.sym == SDLK_F11 && !event.key.repeat) ToggleFullscreen();
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches arrive again as synthetic mouse events; they are handled as fingers.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            PointerEvent p;
            // The mouse uses pointer id -1 in its press, move and release, so the receiver can
            // match them; fingers carry SDL's own ids.
            p.id = -1;
            p.phase = event.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up;
            WindowToCanvas(static_cast<float>(event.button.x), static_cast<float>(event.button.y),
                           p.position.x, p.position.y);
            pointers.Dispatch(p);
            break;
        }
        case SDL_MOUSEMOTION: {
            // Motion counts only while the left button is held: hovering sends no Move events.
            if (event.motion.which == SDL_TOUCH_MOUSEID || !(event.motion.state & SDL_BUTTON_LMASK)) break;
            PointerEvent p;
            p.id = -1;
            p.phase = PointerPhase::Move;
            WindowToCanvas(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y),
                           p.position.x, p.position.y);
            pointers.Dispatch(p);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            PointerEvent p;
            p.id = static_cast<int64_t>(event.tfinger.fingerId);
            p.isTouch = true;
            p.phase = event.type == SDL_FINGERDOWN ? PointerPhase::Down
                      : event.type == SDL_FINGERUP ? PointerPhase::Up
                                                   : PointerPhase::Move;
            // SDL gives finger positions as fractions of the window, so they are scaled to window
            // units first: 0.5 across a 1280 wide window is 640. Only then can WindowToCanvas
            // remove the letterbox.
            int w = 0, h = 0;
            if (window_) SDL_GetWindowSize(window_, &w, &h);
            WindowToCanvas(event.tfinger.x * static_cast<float>(w), event.tfinger.y * static_cast<float>(h),
                           p.position.x, p.position.y);
            pointers.Dispatch(p);
            break;
        }
        default:
            break;
    }
}

bool Application::SaveScreenshot(const std::string& path) {
    if (!sdl_) return false;
    SDL_Surface* shot = nullptr;
    if (target_) {
        shot = target_;
    } else {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(sdl_, &w, &h);
        shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        // Read the whole output, not the logical viewport only.
        SDL_RenderSetLogicalSize(sdl_, 0, 0);
        if (shot &&
            SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) != 0) {
            SDL_FreeSurface(shot);
            shot = nullptr;
        }
        // The letterbox must come back whether or not the read worked, since later frames and
        // WindowToCanvas depend on it.
        SDL_RenderSetLogicalSize(sdl_, static_cast<int>(kCanvasWidth), static_cast<int>(kCanvasHeight));
    }
    bool ok = shot && IMG_SavePNG(shot, path.c_str()) == 0;
    if (!ok) Log().error("{}: cannot write the screenshot: {}", path, SDL_GetError());
    // The headless surface belongs to the application and is still being drawn to; only the copy
    // made for a window is freed.
    if (shot && shot != target_) SDL_FreeSurface(shot);
    return ok;
}

// Frames are counted from 1, and a positive limit is inclusive. A quit, the limit or the
// screenshot frame ends the loop, and the world is then told that the application quits.
int Application::Run(World& world, int frames) {
    if (!Open()) return 1;
    world.AddSystem(drawer_.get());
    // Keyboard and gamepads feed the controls snapshot; headless runs take scripted input only.
    AttachInput(world);
    // Listeners outlive a Run, so the flag keeps a second Run from adding the same one again and
    // handling every input event twice.
    if (!settings_.headless && !inputHooked_) {
        inputHooked_ = true;
        Input::Shared().StartDevices();
        AddEventListener([](const SDL_Event& e) { Input::Shared().HandleEvent(e); });
    }
    int exitCode = 0;
    // Zero means no screenshot is wanted; a requested frame below 1 is raised to 1, the first the
    // loop reaches.
    int shotFrame = settings_.screenshotPath.empty() ? 0 : std::max(1, settings_.screenshotFrame);
    // Headless without a clock: one step per frame, the same frames every run.
    const bool stepPerFrame = settings_.headless && !settings_.clock;
    const auto now = [this]() -> double {
        if (settings_.clock) return settings_.clock();
        return static_cast<double>(SDL_GetPerformanceCounter()) /
               static_cast<double>(SDL_GetPerformanceFrequency());
    };
    FixedStepClock clock(settings_.steps);
    // Read just before the loop, so the time spent opening the window is not owed to the world as
    // steps.
    double last = now();
    for (int frame = 1; frames <= 0 || frame <= frames; ++frame) {
        if (!settings_.headless) {
            SDL_Event event;
            while (SDL_PollEvent(&event)) HandleEvent(event, world);
        }
        // Checked after the events, so closing the window ends the loop before another step runs.
        if (world.quitRequested()) break;
        int steps = 1;
        if (!stepPerFrame) {
            const double t = now();
            steps = clock.Advance(t - last);
            last = t;
        }
        // At 30 Hz a frame usually holds two steps, and only the second (i = 1) draws. A quit
        // requested by a step skips the remaining ones.
        for (int i = 0; i < steps && !world.quitRequested(); ++i) {
            drawer_->armed = i == steps - 1;
            world.Step();
        }
        drawer_->armed = false;
        // At 144 Hz a frame lasts about 0.007 s against a step of 0.0167 s, so many frames have no
        // step and need a draw of their own.
        if (steps == 0) renderer_->RenderWorld(world);  // a display faster than the steps
        ++framesDrawn_;
        // Taken before the present below, because a window's back buffer has no defined content
        // after it.
        if (shotFrame > 0 && frame == shotFrame) {
            exitCode = SaveScreenshot(settings_.screenshotPath) ? 0 : 1;
            if (exitCode == 0)
                Log().info("screenshot of frame {} written to {}", frame, settings_.screenshotPath);
            break;
        }
        if (!settings_.headless) SDL_RenderPresent(sdl_);
    }
    // The world holds a plain pointer to the drawer, which dies with this application, and a later
    // Run adds it again.
    world.RemoveSystem(drawer_.get());
    world.SendApplicationQuit();
    return exitCode;
}

}  // namespace bx
