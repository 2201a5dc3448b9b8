/*
 * Resets the engine's shared services one after another, and for the final shutdown closes the
 * fonts on top of that.
 */
#include "platform/app/EngineState.h"

#include "platform/audio/Audio.h"
#include "platform/device/DeviceInfo.h"
#include "platform/input/Input.h"
#include "platform/notify/Notifications.h"
#include "platform/remote/UrlOpener.h"
#include "platform/render/Textures.h"
#include "platform/resources/Resources.h"
#include "platform/text/Text.h"

namespace bx {

void ResetEngineState() {
    Resources::SetRoot({});  // also forgets templates, skeletons and clips read under the old root
    // Comes after the root change, whose callback drops the clips while the backend is still there
    // to let go of its voices.
    Audio::Shared().Shutdown();
    Textures::Reset();
    Input::ClearShared();
    Fonts::SetRasterScale(1);
    DeviceInfo::SetMachineIdFile({});
    SetUrlOpener(nullptr);
    RecordedUrls().opened.clear();
    SetNotifications(nullptr);
    RecordedNotifications() = RecordingNotifications{};
}

void ShutdownEngineState() {
    ResetEngineState();
    Fonts::Shutdown();
}

}  // namespace bx
