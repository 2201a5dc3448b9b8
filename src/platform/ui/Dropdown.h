#pragma once
// A drop-down choice: a box showing the chosen option; a click opens the list of options over
// everything else of its canvas; a click on an option chooses it and closes the list, a press
// anywhere else just closes it.
#include <string>
#include <vector>

#include "platform/text/Text.h"
#include "platform/ui/Widget.h"

namespace bx {

class Dropdown : public Widget {
public:
    Dropdown() { raycastTarget = true; }

    bool interactable = true;
    std::string clickSound = "CLICK";  // through Button::clickSoundHook
    float optionHeight = 48;           // canvas units per option in the open list
    float textSize = 24;               // canvas units
    Color boxColor{0.16f, 0.18f, 0.25f, 1};
    Color listColor{0.11f, 0.12f, 0.18f, 0.98f};
    Color highlightColor{0.98f, 0.62f, 0.18f, 1};  // the chosen option
    Color textColor{0.95f, 0.95f, 1, 1};
    float cornerRadius = 10;  // canvas units
    // A wider border in this colour instead of the thin one (a keyboard focus); 0: the thin one.
    float outlineWidth = 0;  // canvas units
    Color outlineColor = Color::White();

    UiEvent<int> onValueChanged;  // the index chosen

    void SetOptions(std::vector<std::string> options);
    const std::vector<std::string>& options() const { return options_; }
    int value() const { return value_; }
    // An index outside the options is clamped; notify runs onValueChanged when it changes.
    void SetValue(int index, bool notify = true);
    // The option after the chosen one (after the last: the first), with the click sound, as a
    // key press chooses without opening the list.
    void ChooseNext();
    const std::string& selectedText() const;

    bool isOpen() const { return open_; }
    void Open();
    void Close();
    // The rect of an option in the open list, canvas units.
    UiRect OptionRect(int index) const;
    bool SelfInteractable() const override { return interactable; }

    bool HandlesPointer() const override { return true; }
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event, bool inside) override;
    void OnPointerClick(const PointerEvent& event) override;
    void OnPointerCancel() override;
    void ApplyToSubtree(UiTreeState& state, const UiRect& screenRect) override;
    void DrawWidget(DrawList& list, const UiDrawContext& context) override;
    void DrawPopup(DrawList& list, const UiDrawContext& context) override;

    // Fields: options, value, interactable, clickSound, optionHeight, textSize, boxColor,
    // listColor, highlightColor, textColor, cornerRadius.
    void ReadFields(FieldReader& fields) override;

protected:
    void OnDisable() override;

private:
    int OptionAt(Vec2 p) const;
    UiRect ListRect() const;
    void PlayClick() const;
    TextStyle LabelStyle(float scale) const;

    std::vector<std::string> options_;
    std::vector<TextLabel> labels_;  // one per option, for the open list
    TextLabel shown_;                // the chosen option in the box
    int value_ = 0;
    bool open_ = false;
    bool popupPress_ = false;  // the press began while the list was open
    int pressedOption_ = -1;
};

}  // namespace bx
