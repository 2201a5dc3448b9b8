/*
 * Runs the application loop with and without a window and checks what reaches the world. The
 * headless tests look at frame count, game time, the screenshot file and the exit code. The window
 * test pushes SDL events into the queue by hand, runs two frames and then checks the pointer
 * receiver, the event listener and a component for what arrived.
 */
#include <SDL.h>
#include <SDL_image.h>

#include <vector>

#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/input/Pointer.h"
#include "platform/render/Renderer.h"
#include "support/WorldFixture.h"

namespace bx::test {
namespace {

class FrameCounter : public Component {
public:
    int updates = 0;
    std::vector<bool> focus;

protected:
    void Update() override { ++updates; }
    void OnApplicationFocus(bool focused) override { focus.push_back(focused); }
};

class Catcher : public PointerReceiver {
public:
    std::vector<PointerEvent> events;
    int PointerPriority() const override { return 0; }
    bool OnPointer(const PointerEvent& e) override {
        events.push_back(e);
        return true;
    }
};

using ApplicationTest = WorldFixture;

// The limit of 100 frames is not reached: the run ends at frame 4, so there are 4 updates of 1/60
// second each and the time is 0.0667.
TEST_F(ApplicationTest, HeadlessRunStepsFixedFramesAndWritesTheScreenshotOfTheLastOne) {
    TempDir dir;
    ApplicationSettings settings;
    settings.headless = true;
    settings.screenshotPath = (dir.path() / "frame.png").string();
    settings.screenshotFrame = 4;
    auto* counter = world().CreateObject("Counter")->AddComponent<FrameCounter>();
    Application app(settings);
    EXPECT_EQ(app.Run(world(), 100), 0);  // stops at the screenshot frame
    EXPECT_EQ(counter->updates, 4);
    EXPECT_NEAR(world().time().time, 4.0 / 60.0, 1e-6);
    SDL_Surface* shot = IMG_Load(settings.screenshotPath.c_str());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 1280);
    SDL_FreeSurface(shot);
}

TEST_F(ApplicationTest, UnwritableScreenshotFailsTheRunWithAMessage) {
    ApplicationSettings settings;
    settings.headless = true;
    // The directory does not exist, so the image cannot be saved; the run must then return 1 and
    // name the path in the log.
    settings.screenshotPath = "/nonexistent-dir/x/shot.png";
    Application app(settings);
    EXPECT_EQ(app.Run(world(), 3), 1);
    EXPECT_TRUE(logs().Contains("/nonexistent-dir/x/shot.png", "screenshot"));
}

TEST_F(ApplicationTest, WindowEventsReachListenersPointersAndComponents) {
    ApplicationSettings settings;  // a window, under the offscreen video driver in tests
    settings.vsync = false;
    double now = 0;
    // Each reading moves the time on by 1/60 second, so the number of steps does not depend on how
    // fast the test machine is.
    settings.clock = [&now] { return now += 1.0 / 60; };  // a 60 Hz display: one step a frame
    Application app(settings);
    if (!app.Open()) GTEST_SKIP() << "no window available";
    auto* counter = world().CreateObject("Counter")->AddComponent<FrameCounter>();
    Catcher catcher;
    PointerRouter::Shared().Add(&catcher);
    int heard = 0;
    app.AddEventListener([&heard](const SDL_Event& e) { heard += e.type == SDL_KEYDOWN ? 1 : 0; });

    // Opening a window can queue events of its own. They are pumped in and thrown away before the
    // test pushes its three, as a stray one could disturb the counts below.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = 0;
    e.button.x = 320;
    e.button.y = 180;
    SDL_PushEvent(&e);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_j;
    SDL_PushEvent(&key);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&focus);
    EXPECT_EQ(app.Run(world(), 2), 0);
    // The router is shared and holds a pointer to a local object. Removing it before the first
    // ASSERT matters, since a failing ASSERT leaves the test at once.
    PointerRouter::Shared().Remove(&catcher);

    ASSERT_EQ(catcher.events.size(), 1u);
    EXPECT_EQ(catcher.events[0].phase, PointerPhase::Down);
    EXPECT_EQ(catcher.events[0].id, -1);
    EXPECT_NEAR(catcher.events[0].position.x, 320, 1);  // a 1280x720 window maps one to one
    EXPECT_NEAR(catcher.events[0].position.y, 180, 1);
    EXPECT_EQ(heard, 1);
    ASSERT_FALSE(counter->focus.empty());
    // Looks at the last entry only, so earlier focus changes from the window system do not matter.
    EXPECT_FALSE(counter->focus.back());
    EXPECT_EQ(counter->updates, 2);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_EQ(app.Run(world(), 0), 0);  // runs until the quit event
    EXPECT_TRUE(world().quitRequested());
}

}  // namespace
}  // namespace bx::test
