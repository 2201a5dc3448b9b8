/*
 * Keeps a list of options with one of them chosen, and draws the closed box and, while open, the
 * list over it. Opening registers the widget as its canvas's popup and closing gives that place up
 * again. A pointer press is judged in two steps: the press records whether the list was open and
 * which option lay under it, and the release compares that with the option under it then. Drawing
 * and hit testing share the same option rects, so what is seen is what reacts.
 */
#include "platform/ui/Dropdown.h"

#include <algorithm>

#include "platform/templates/FieldReader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiGeometry.h"

namespace bx {

// Rebuilds one label per option, which DrawPopup relies on when it indexes labels_ by option. The
// chosen index is kept where it still exists and otherwise moves to the last option: index 4 with
// three new options becomes 2. No onValueChanged runs for that.
void Dropdown::SetOptions(std::vector<std::string> options) {
    options_ = std::move(options);
    labels_.clear();
    labels_.resize(options_.size());
    for (size_t i = 0; i < options_.size(); ++i) labels_[i].SetText(options_[i]);
    value_ = options_.empty() ? 0 : std::clamp(value_, 0, static_cast<int>(options_.size()) - 1);
    shown_.SetText(selectedText());
}

// The range check matters because ReadFields can store an index while there are no options yet;
// the text is empty then. The static string gives the returned reference something lasting to
// refer to.
const std::string& Dropdown::selectedText() const {
    static const std::string kNone;
    return value_ >= 0 && value_ < static_cast<int>(options_.size()) ? options_[value_] : kNone;
}

void Dropdown::SetValue(int index, bool notify) {
    if (options_.empty()) return;
    index = std::clamp(index, 0, static_cast<int>(options_.size()) - 1);
    // Choosing the current option again is no change, so listeners are not run, even with notify
    // set.
    if (index == value_) return;
    value_ = index;
    shown_.SetText(selectedText());
    if (notify) onValueChanged.Invoke(index);
}

void Dropdown::Open() {
    // An open dropdown needs at least one option, a canvas to show the list on, and a tree above
    // it that accepts input; otherwise the call does nothing.
    if (open_ || options_.empty() || !canvas() || !interactableInTree()) return;
    open_ = true;
    canvas()->SetPopup(this);
}

void Dropdown::Close() {
    if (!open_) return;
    // Cleared before the canvas is told, so a nested Close returns at once.
    open_ = false;
    pressedOption_ = -1;
    // Gives up the popup place only while it is still this dropdown's, so another widget's popup
    // stays.
    if (canvas() && canvas()->popup() == this) canvas()->SetPopup(nullptr);
}

void Dropdown::OnDisable() {
    // Closes first, so the canvas does not keep a disabled widget as its popup.
    Close();
    Widget::OnDisable();
}

void Dropdown::ChooseNext() {
    if (options_.empty() || !interactable) return;
    PlayClick();
    Close();
    // Wraps round: with three options, index 2 goes to (2 + 1) % 3 = 0. With a single option the
    // click sounds but the value stays, so no event runs.
    SetValue((value_ + 1) % static_cast<int>(options_.size()));
}

void Dropdown::PlayClick() const {
    if (!clickSound.empty() && Button::clickSoundHook) Button::clickSoundHook(clickSound);
}

// The list hangs 4 units below the box. At scale 1, a box at y 600 and 50 high with five 48-unit
// options would reach from 654 to 894, past 720, so the list moves up to 600 - 4 - 240 = 356. If
// it fits neither way, it stays below.
UiRect Dropdown::ListRect() const {
    const UiRect& box = rect();
    float gap = 4 * scale();
    float h = optionHeight * scale() * static_cast<float>(options_.size());
    UiRect below{box.x, box.y + box.h + gap, box.w, h};
    // Opens upwards when the list would leave the bottom of the screen.
    if (below.y + below.h > 720 && box.y - gap - h >= 0) return {box.x, box.y - gap - h, box.w, h};
    return below;
}

UiRect Dropdown::OptionRect(int index) const {
    UiRect list = ListRect();
    float h = optionHeight * scale();
    return {list.x, list.y + h * static_cast<float>(index), list.w, h};
}

int Dropdown::OptionAt(Vec2 p) const {
    for (int i = 0; i < static_cast<int>(options_.size()); ++i) {
        if (OptionRect(i).Contains(p)) return i;
    }
    return -1;
}

void Dropdown::OnPointerDown(const PointerEvent& event) {
    // Remembered for the release, which must know how things stood when the press began.
    popupPress_ = open_;
    pressedOption_ = open_ ? OptionAt(event.position) : -1;
}

void Dropdown::OnPointerUp(const PointerEvent& event, bool) {
    if (!popupPress_) return;  // a press on the closed box: the click opens it
    popupPress_ = false;
    // Choosing needs press and release on the same option. Sliding from one option to another, or
    // off the list, chooses nothing and leaves the list open for another try.
    int option = OptionAt(event.position);
    if (pressedOption_ >= 0 && option == pressedOption_) {
        PlayClick();
        // Closes before the value changes, so onValueChanged listeners find the list already shut.
        // The index is held in a local because Close resets pressedOption_.
        Close();
        SetValue(option);
        return;
    }
    // Pressed and released outside the options (the box included): just close.
    if (pressedOption_ < 0) Close();
    pressedOption_ = -1;
}

void Dropdown::OnPointerClick(const PointerEvent&) {
    if (open_) return;
    PlayClick();
    Open();
}

void Dropdown::OnPointerCancel() {
    // Forgets the press without touching open_, so an interrupted press neither chooses an option
    // nor closes the list.
    popupPress_ = false;
    pressedOption_ = -1;
}

void Dropdown::ApplyToSubtree(UiTreeState& state, const UiRect&) {
    if (interactable) return;
    // Multiplied rather than set, so a dimming already applied from above is kept and deepened.
    state.dim *= 0.55f;
    state.greyscale = true;
}

// The scale goes unused: sizes here are canvas units, and the label's Draw receives the scale.
TextStyle Dropdown::LabelStyle(float) const {
    TextStyle style;
    style.size = textSize;
    style.color = textColor;
    style.align = TextAlign::Left;
    style.valign = TextVAlign::Middle;
    style.wrap = false;
    style.bestFit = true;
    style.minSize = 12;
    return style;
}

void Dropdown::DrawWidget(DrawList& list, const UiDrawContext& context) {
    const UiRect& r = context.rect;
    float s = context.scale;
    // Also keeps the divisions by s below away from zero.
    if (r.w <= 0 || r.h <= 0 || s <= 0) return;
    UiFill fill;
    fill.top = context.Apply(boxColor);
    // A fifth of the way to black at the same alpha, so a channel of 0.25 ends at 0.2 at the
    // bottom edge.
    fill.bottom = context.Apply(Lerp(boxColor, Color{0, 0, 0, boxColor.a}, 0.2f));
    fill.uvRect = r;
    AddRoundedRect(list, context.state, r, cornerRadius * s, fill);
    if (outlineWidth > 0)
        AddRoundedRectOutline(list, context.state, r, cornerRadius * s, outlineWidth * s,
                              context.Apply(outlineColor));
    else
        AddRoundedRectOutline(list, context.state, r, cornerRadius * s, 2 * s,
                              context.Apply(open_ ? highlightColor : Color{1, 1, 1, 0.12f}));
    float pad = 16 * s;
    TextStyle style = LabelStyle(s);
    style.color = context.Apply(textColor);
    shown_.SetStyle(style);
    // Leaves room for padding on both sides and for the arrow. A 300 by 50 box at scale 1 gives
    // the text 300 - 32 - 30 = 238 units. Dividing by s returns to canvas units, as Draw scales
    // again.
    shown_.SetBox({(r.w - pad * 2 - r.h * 0.6f) / s, r.h / s});
    shown_.Draw(list, context.state, {r.x + pad, r.y}, context.tree.alpha, s);
    AddArrow(list, context.state, {r.x + r.w - pad - r.h * 0.2f, r.y + r.h * 0.5f}, r.h * 0.32f, open_,
             context.Apply(highlightColor));
}

void Dropdown::DrawPopup(DrawList& list, const UiDrawContext& context) {
    if (!open_) return;
    float s = context.scale;
    UiRect box = ListRect();
    UiFill shadow;
    shadow.top = shadow.bottom = context.Apply(Color{0, 0, 0, 0.35f});
    AddRoundedRect(list, context.state, UiRect{box.x + 3 * s, box.y + 6 * s, box.w, box.h}, cornerRadius * s,
                   shadow);
    UiFill fill;
    fill.top = fill.bottom = context.Apply(listColor);
    AddRoundedRect(list, context.state, box, cornerRadius * s, fill);
    float pad = 16 * s;
    for (int i = 0; i < static_cast<int>(options_.size()); ++i) {
        UiRect row = OptionRect(i);
        bool chosen = i == value_, pressed = i == pressedOption_;
        if (chosen || pressed) {
            Color c = chosen ? highlightColor : Color{1, 1, 1, 0.12f};
            // A press on the already chosen row lightens its highlight, so it still shows a
            // response.
            if (chosen && pressed) c = Lerp(highlightColor, Color::White(), 0.25f);
            UiFill h;
            h.top = h.bottom = context.Apply(Color{c.r, c.g, c.b, chosen ? 0.9f : c.a});
            AddRoundedRect(list, context.state,
                           UiRect{row.x + 4 * s, row.y + 2 * s, row.w - 8 * s, row.h - 4 * s},
                           (cornerRadius - 3) * s, h);
        }
        TextStyle style = LabelStyle(s);
        // Dark text on the bright highlight; the other rows keep the normal text colour.
        style.color = context.Apply(chosen ? Color{0.08f, 0.08f, 0.12f, 1} : textColor);
        labels_[i].SetStyle(style);
        labels_[i].SetBox({(row.w - pad * 2) / s, row.h / s});
        labels_[i].Draw(list, context.state, {row.x + pad, row.y}, context.tree.alpha, s);
    }
    AddRoundedRectOutline(list, context.state, box, cornerRadius * s, 2 * s,
                          context.Apply(Color{1, 1, 1, 0.14f}));
}

void Dropdown::ReadFields(FieldReader& fields) {
    std::vector<std::string> options;
    // Options come before value, because value is checked against them.
    if (fields.Read("options", options)) SetOptions(std::move(options));
    int v = value_;
    if (fields.Read("value", v)) {
        // Without options there is no upper limit to check: a value of 5 is kept, and a later
        // SetOptions clamps it.
        if (v < 0 || (!options_.empty() && v >= static_cast<int>(options_.size()))) {
            fields.Error("value", "outside the options; using the first");
            v = 0;
        }
        // Assigned directly instead of through SetValue, so loading runs no onValueChanged.
        value_ = v;
        shown_.SetText(selectedText());
    }
    fields.Read("interactable", interactable);
    fields.Read("clickSound", clickSound);
    fields.Read("optionHeight", optionHeight);
    fields.Read("textSize", textSize);
    fields.Read("boxColor", boxColor);
    fields.Read("listColor", listColor);
    fields.Read("highlightColor", highlightColor);
    fields.Read("textColor", textColor);
    fields.Read("cornerRadius", cornerRadius);
}

}  // namespace bx
