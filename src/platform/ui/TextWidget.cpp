/*
 * Draws a cached label in the widget's rect, working the inherited alpha, dim and grey into a copy
 * of the style at each draw so that style_ stays as set.
 */
#include "platform/ui/TextWidget.h"

#include <string>

#include "platform/templates/FieldReader.h"

namespace bx {

void TextWidget::DrawWidget(DrawList& list, const UiDrawContext& context) {
    if (context.rect.w <= 0 || context.scale <= 0) return;
    float a = context.tree.alpha * alpha;
    DrawState state = context.state;
    TextStyle shown = style_;
    if (shown.outline <= 0) {
        // Plain text is tinted at draw time: the dim and grey of a disabled button cost nothing.
        UiDrawContext c = context;
        // Alpha goes to Draw separately through a, so it is kept out of the tint.
        c.tree.alpha = 1;
        shown.color = c.Apply(style_.color);
    } else {
        a *= context.tree.dim;
        state.greyscale = context.tree.greyscale;
    }
    label_.SetStyle(shown);
    // Layout is in unscaled units: a rect 300 wide at scale 2 wraps at 150.
    label_.SetBox({context.rect.w / context.scale, context.rect.h / context.scale});
    label_.Draw(list, state, context.rect.min(), a, context.scale);
}

void TextWidget::ReadFields(FieldReader& fields) {
    std::string text;
    if (fields.Read("text", text)) label_.SetText(text);
    ReadTextStyle(fields, style_);
    label_.SetStyle(style_);
    fields.Read("alpha", alpha);
    alpha = Clamp01(alpha);
    fields.Read("raycastTarget", raycastTarget);
}

}  // namespace bx
