/*
 * Covers a scene change with an overlay that shows the loading progress. EnterBattle resets the
 * display, fades the canvas in and, once that is complete, starts the Loading routine and runs the
 * callback. Loading polls the scene load once a frame and feeds SetPercent, but does not take the
 * overlay away; that waits for a call to HideLoadBattle. Both fades share fade_, so a new one
 * first kills the one before it.
 */
#include "match/LoadBattle.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/scene/Scenes.h"
#include "platform/templates/FieldReader.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextWidget.h"

namespace {
auto& Log() {
    static auto& log = bx::log::Get("match");
    return log;
}

template <class T>
T* Part(bx::GameObject& root, const std::string& path, std::string_view field) {
    // An empty path means the part is not wanted and gives null without a log; a path that leads
    // nowhere is logged.
    if (path.empty()) return nullptr;
    bx::GameObject* child = root.FindChild(path);
    T* part = child ? child->GetComponent<T>() : nullptr;
    if (!part)
        Log().error("{}: LoadBattle.{}: no {} at '{}'; the overlay shows without it", root.name(), field,
                    child ? "widget" : "child", path);
    return part;
}
}  // namespace

void LoadBattle::ReadFields(bx::FieldReader& fields) {
    fields.Read("canv", canvPath_);
    fields.Read("progressTx", progressPath_);
    fields.Read("progressBar", barPath_);
    fields.Read("captionTx", captionPath_);
    fields.Read("caption", caption_);
}

void LoadBattle::Awake() {
    bx::GameObject& root = gameObject();
    canv = Part<bx::CanvasGroup>(root, canvPath_, "canv");
    progressTx = Part<bx::TextWidget>(root, progressPath_, "progressTx");
    progressBar = Part<bx::Image>(root, barPath_, "progressBar");
    // Looked up without Part, so a template with no caption child causes no error.
    bx::GameObject* caption = captionPath_.empty() ? nullptr : root.FindChild(captionPath_);
    captionTx = caption ? caption->GetComponent<bx::TextWidget>() : nullptr;
    if (captionTx && !caption_.empty()) captionTx->SetText(caption_);
    if (canv) {
        canv->SetAlpha(0);
        canv->gameObject().SetActive(false);
    }
}

bool LoadBattle::shown() const {
    return canv && canv->gameObject().activeSelf();
}

void LoadBattle::SetPercent(int percent) {
    // Skips the redraw while the number stands still. Without a progress text the test fails and
    // the bar is set anew.
    if (percent == percent_ && progressTx && !progressTx->text().empty()) return;
    percent_ = percent;
    if (progressTx) {
        char text[8];
        std::snprintf(text, sizeof text, "%d%%", percent);
        progressTx->SetText(text);
    }
    if (progressBar) progressBar->SetFillAmount(static_cast<float>(percent) / 100.0f);
}

void LoadBattle::Show() {
    // No real percentage is -1, so the SetPercent(0) that follows redraws even after a run that
    // ended at 0.
    percent_ = -1;
    SetPercent(0);
    if (!canv) return;
    world().tweens().Kill(fade_);
    canv->gameObject().SetActive(true);
}

void LoadBattle::EnterBattle(std::function<void()> callback) {
    callback_ = std::move(callback);
    // Copied now because the fade ends later, when ShowBackground has already put sceneIndex back.
    const int index = sceneIndex;
    Show();
    const auto loaded = [this, index] {
        StartRoutine(Loading(index));
        if (callback_) {
            // Moved out and cleared before the call, so a callback that enters another battle does
            // not lose the new callback it sets.
            auto done = std::move(callback_);
            callback_ = nullptr;
            done();
        }
    };
    if (!canv) {
        loaded();
        return;
    }
    fade_ = world().tweens().Fade(&canv->gameObject(), 1, kFadeSeconds).OnComplete(loaded);
}

void LoadBattle::ShowBackground(int index) {
    const int battle = sceneIndex;
    sceneIndex = index;
    EnterBattle({});
    sceneIndex = battle;
}

bx::Routine LoadBattle::Loading(int index) {
    loading_ = true;
    std::shared_ptr<bx::SceneLoad> load = world().scenes().LoadSceneAsync(index);
    for (;;) {
        // Truncated, so 100 appears only at full progress: 0.426 shows 42% and 0.999 shows 99%.
        const int percent = static_cast<int>(std::trunc(load->progress * 100.0f));
        SetPercent(percent);
        if (percent >= 100) break;
        // Tested after the 100 check, so a load that is done but short of 100 percent is a failed
        // one.
        if (load->isDone) {  // an unknown scene: logged by the loader
            Log().error("LoadBattle: scene {} could not be loaded; the overlay stays", index);
            break;
        }
        co_await bx::NextFrame{};
    }
    loading_ = false;
}

void LoadBattle::HideLoadBattle() {
    if (!canv) return;
    world().tweens().Kill(fade_);
    bx::GameObject* view = &canv->gameObject();
    fade_ = world().tweens().Fade(view, 0, kFadeSeconds).OnComplete([view] { view->SetActive(false); });
}
