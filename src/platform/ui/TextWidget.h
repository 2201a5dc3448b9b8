#pragma once
// A label laid out in its rect: the text wraps to the rect's width and aligns inside it. The
// rendered lines are cached by the label, so a label that does not change costs no raster work.
#include <string_view>

#include "platform/core/Fadeable.h"
#include "platform/text/Text.h"
#include "platform/ui/Widget.h"

namespace bx {

class TextWidget : public Widget, public Fadeable {
public:
    float alpha = 1;  // 0..1

    void SetText(std::string_view utf8) { label_.SetText(utf8); }
    const std::string& text() const { return label_.text(); }
    void SetStyle(const TextStyle& style) {
        style_ = style;
        label_.SetStyle(style);
    }
    const TextStyle& style() const { return style_; }
    TextLabel& label() { return label_; }

    float GetAlpha() const override { return alpha; }
    void SetAlpha(float a) override { alpha = Clamp01(a); }

    void DrawWidget(DrawList& list, const UiDrawContext& context) override;
    // Fields: text, size, color, outlineColor, outline, align (left|center|right), valign
    // (top|middle|bottom), wrap, bestFit, minSize, bold, alpha, raycastTarget.
    void ReadFields(FieldReader& fields) override;

private:
    TextStyle style_;  // as set; the label's colour also carries the inherited dim
    TextLabel label_;
};

}  // namespace bx
