#pragma once
// The short cover between two menus: a full-screen dark veil that fades in, lets the caller swap
// menus underneath (StartLoadView's callback) and fades out (EndLoadView, which the menu stack
// calls at the end of every push and pop).
//
//   GlobalGUI::I().loadUIView->StartLoadView([] { Orvelkit::CanvasManager::Push("SelectModeMenu"); });
#include <functional>

#include "platform/core/Component.h"
#include "platform/tween/Tweens.h"

namespace bx {
class CanvasGroup;
}

class LoadUIView : public bx::Component {
public:
    static constexpr float kFadeSeconds = 0.3f;

    bx::CanvasGroup* canv = nullptr;  // faded; its object is shown and hidden

    // Builds the veil on a new object under parent, above the menus and dialogs, hidden.
    static LoadUIView* Make(bx::World& world, bx::GameObject* parent);

    // Shows the veil; once it covers the screen, callback (if any).
    void StartLoadView(std::function<void()> callback);
    // Fades the veil out; then callback (if any) and hidden. Nothing when it is not shown.
    void EndLoadView(std::function<void()> callback = {});
    bool shown() const;

private:
    bx::TweenId fade_;
};
