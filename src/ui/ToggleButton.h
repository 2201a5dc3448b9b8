#pragma once
// A button that shows an on/off state: its label reads ON or OFF (in the current language) and its image
// turns white when on and green when off. A click flips the state and tells the owner the new one.
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/ui/UiTypes.h"

namespace bx {
class Button;
class Image;
class TextWidget;
}  // namespace bx

class ToggleButton : public bx::Component {
public:
    static const bx::Color sOnColor;
    static const bx::Color sOffColor;
    // The keys of the label texts.
    static constexpr const char* kOnText = "SETTING_TOGGLE_ON";
    static constexpr const char* kOffText = "SETTING_TOGGLE_OFF";

    bool mIsOn = false;
    std::function<void(bool)> mOnClickCallBack;

    void Init(bool isOn, std::function<void(bool)> onClickCallBack);
    // What a click does: sound CLICK, flip, callback with the new state, refresh.
    void OnClick();
    void Refresh();

protected:
    void Awake() override;

private:
    bx::Button* button_ = nullptr;
    bx::Image* image_ = nullptr;
    bx::TextWidget* label_ = nullptr;
    bool wired_ = false;
};
