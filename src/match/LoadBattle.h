#pragma once
// The loading overlay over a scene change: a canvas group that fades in, a progress bar and its
// whole percentage ("0%" to "100%"). EnterBattle covers the screen, then loads the battle scene
// asynchronously; HideLoadBattle fades it out once the new scene is ready to show. The same
// overlay covers the way back to the menu scene (ShowBackground) until that loader has its own.
//
// Template "Prefabs/UI/LoadBattle": the component on a root that stays active, the overlay in a
// child that is shown and hidden:
//   { "type": "LoadBattle", "canv": "CANVAS", "progressTx": "CANVAS/PROGRESS", "progressBar":
//   "CANVAS/BAR/FILL" }
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/tween/Tweens.h"

namespace bx {
class CanvasGroup;
class Image;
class TextWidget;
struct SceneLoad;
}  // namespace bx

class LoadBattle : public bx::Component {
public:
    static constexpr float kFadeSeconds = 0.3f;

    // ---- Fields, in the order the overlay is described ------------------------------------------
    bx::CanvasGroup* canv = nullptr;       // faded; its object is the overlay shown and hidden
    bx::TextWidget* progressTx = nullptr;  // "{0}%"
    // Also: the bar that fills with the progress and the caption over it.
    bx::Image* progressBar = nullptr;
    bx::TextWidget* captionTx = nullptr;
    int sceneIndex = 3;  // the scene EnterBattle loads (SceneIndex::Battle)

    // Shows the overlay and, once it covers the screen, loads the scene; callback runs then.
    void EnterBattle(std::function<void()> callback);
    // The same for another scene (the menu scene after a match).
    void ShowBackground(int index);
    // Fades the overlay out, then hides it.
    void HideLoadBattle();
    // The menu scene's loader's name for it (GlobalGUI::loadMainMenu).
    void HideBackground() { HideLoadBattle(); }

    bool shown() const;
    int percent() const { return percent_; }
    bool loading() const { return loading_; }

    // Fields: canv, progressTx, progressBar, captionTx (child paths), caption (text).
    void ReadFields(bx::FieldReader& fields) override;

protected:
    void Awake() override;

private:
    bx::Routine Loading(int index);
    void SetPercent(int percent);
    void Show();

    std::string canvPath_ = "CANVAS", progressPath_ = "CANVAS/PROGRESS", barPath_ = "CANVAS/BAR/FILL";
    std::string captionPath_ = "CANVAS/CAPTION", caption_;
    std::function<void()> callback_;
    bx::TweenId fade_;
    int percent_ = 0;
    bool loading_ = false;
};
