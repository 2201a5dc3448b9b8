/*
 * Awake finds the button, image and label, Init gives them a state and an owner's callback, and
 * later clicks flip that state. Any of the three parts may be absent and is then skipped.
 */
#include "ui/ToggleButton.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextWidget.h"
#include "services/LanguageManager.h"
#include "ui/MenuSound.h"

const bx::Color ToggleButton::sOnColor{1, 1, 1, 1};
const bx::Color ToggleButton::sOffColor{0, 0.7f, 0, 1};

namespace {
// The first text in the subtree: the label a template puts on the button.
bx::TextWidget* FindLabel(bx::GameObject& object) {
    // The object itself is tried before its children, depth first, so the nearest text down the
    // first branch wins.
    if (auto* text = object.GetComponent<bx::TextWidget>()) return text;
    for (bx::GameObject* child : object.children())
        if (bx::TextWidget* text = FindLabel(*child)) return text;
    return nullptr;
}
}  // namespace

void ToggleButton::Awake() {
    button_ = gameObject().GetComponent<bx::Button>();
    image_ = gameObject().GetComponent<bx::Image>();
    label_ = FindLabel(gameObject());
}

void ToggleButton::Init(bool isOn, std::function<void(bool)> onClickCallBack) {
    mIsOn = isOn;
    mOnClickCallBack = std::move(onClickCallBack);
    // Init may run on every showing of a menu: one handler is enough.
    if (button_ && !wired_) {
        button_->onClick.Add([this] { OnClick(); });
        wired_ = true;
    }
    Refresh();
}

void ToggleButton::OnClick() {
    PlayMenuSound("CLICK");
    mIsOn = !mIsOn;
    // Runs before Refresh, so a callback that sets mIsOn back is reflected in the label and
    // colour.
    if (mOnClickCallBack) mOnClickCallBack(mIsOn);
    Refresh();
}

void ToggleButton::Refresh() {
    if (label_) label_->SetText(Text(mIsOn ? kOnText : kOffText));
    if (image_) {
        image_->color = mIsOn ? sOnColor : sOffColor;
        image_->colorBottom = image_->color;
    }
}
