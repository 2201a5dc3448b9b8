/*
 * Gives menus empty default hooks, the template fields they share, and the link back to the menu
 * stack. The stack marks the frame of each showing just before Init, and OnDestroy has the stack
 * drop its pointers to the menu.
 */
#include "ui/BaseUIMenu.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/templates/FieldReader.h"
#include "platform/ui/Button.h"
#include "ui/CanvasManager.h"

void BaseUIMenu::Init(const UIParams*) {}
void BaseUIMenu::Preload() {}
void BaseUIMenu::UpdateUI() {}

bool BaseUIMenu::Pop() {
    return Orvelkit::CanvasManager::PopSelf(this, false);
}

void BaseUIMenu::MarkShown() {
    shownFrame_ = world().time().frameCount;
}

bool BaseUIMenu::ShownThisFrame() const {
    // shownFrame_ starts at UINT64_MAX, so a menu that has not been shown yet answers false.
    return shownFrame_ == world().time().frameCount;
}

void BaseUIMenu::OnBack() {
    bx::GameObject* back = gameObject().FindChild(backButtonPath.empty() ? "BACK" : backButtonPath);
    // Content/BACK is tried whenever the first lookup fails, even if backButtonPath named another
    // child.
    if (!back) back = gameObject().FindChild("Content/BACK");
    auto* button = back ? back->GetComponent<bx::Button>() : nullptr;
    // The key obeys the same limits as a press: a disabled or hidden back button does nothing.
    if (button && button->interactableInTree() && back->activeInHierarchy()) button->Click();
}

void BaseUIMenu::ReadFields(bx::FieldReader& fields) {
    std::string layer;
    if (fields.Read("layer", layer)) {
        if (auto found = FindUILayer(layer))
            _UILayer = *found;
        else
            fields.Error("layer",
                         "'" + layer + "' is not Background, Menu, Popup or AlwaysOnTop; using Menu");
    }
    fields.Read("unique", _Unique);
    fields.Read("focusOrder", focusOrder);
    fields.Read("backButton", backButtonPath);
}

void BaseUIMenu::OnDestroy() {
    Orvelkit::CanvasManager::Forget(this);
}
