/*
 * Covers the screen with a dark veil while menus are swapped. Make builds a root that stays active
 * and a child veil that is switched on and off; StartLoadView and EndLoadView fade that child and
 * run their callbacks when the fade is complete. Both use fade_, so the later call replaces a fade
 * still running.
 */
#include "match/LoadUIView.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTypes.h"

LoadUIView* LoadUIView::Make(bx::World& world, bx::GameObject* parent) {
    bx::GameObject* root = world.CreateObject("LoadUIView", parent);
    root->AddComponent<bx::Canvas>()->SetSorting(bx::UiLayer::Overlays);
    root->AddComponent<bx::RectTransform>()->SetStretch();
    auto* view = root->AddComponent<LoadUIView>();
    bx::GameObject* veil = world.CreateObject("CANVAS", root);
    veil->AddComponent<bx::RectTransform>()->SetStretch();
    auto* image = veil->AddComponent<bx::Image>();
    // The colour is opaque; the fade comes from the CanvasGroup's alpha.
    image->color = bx::Color{0.02f, 0.03f, 0.08f, 1};
    view->canv = veil->AddComponent<bx::CanvasGroup>();
    view->canv->SetAlpha(0);
    veil->SetActive(false);
    return view;
}

bool LoadUIView::shown() const {
    return canv && canv->gameObject().activeSelf();
}

void LoadUIView::StartLoadView(std::function<void()> callback) {
    if (!canv) {
        // The callback runs even with no veil, so the caller's menu swap still happens.
        if (callback) callback();
        return;
    }
    // A fade-out left running would end by switching the veil off.
    world().tweens().Kill(fade_);
    canv->gameObject().SetActive(true);
    fade_ = world().tweens().Fade(&canv->gameObject(), 1, kFadeSeconds).OnComplete([callback = std::move(callback)] {
        if (callback) callback();
    });
}

void LoadUIView::EndLoadView(std::function<void()> callback) {
    if (!shown()) {
        if (callback) callback();
        return;
    }
    world().tweens().Kill(fade_);
    bx::GameObject* veil = &canv->gameObject();
    fade_ = world().tweens().Fade(veil, 0, kFadeSeconds).OnComplete([veil, callback = std::move(callback)] {
        if (callback) callback();
        veil->SetActive(false);
    });
}
