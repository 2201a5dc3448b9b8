/*
 * Folds the headless and screenshot options into the application settings and works out the frame
 * count.
 */
#include "app/Commands.h"

#include "platform/app/Application.h"

namespace brawlix {

int ApplyRunMode(bx::ApplicationSettings& app, const GlobalOptions& globals, bool headless, int frames,
                 int headlessFrames, int screenshotFrame) {
    if (headless) {
        app.headless = true;
        if (frames <= 0) frames = headlessFrames;
    }
    if (!globals.screenshot.empty()) {
        app.headless = true;
        app.screenshotPath = globals.screenshot;
        // Headless without a count has already filled frames, so a positive headlessFrames
        // outranks screenshotFrame.
        app.screenshotFrame = globals.frames > 0 ? globals.frames : (frames > 0 ? frames : screenshotFrame);
        frames = app.screenshotFrame;
    }
    return frames;
}

}  // namespace brawlix
