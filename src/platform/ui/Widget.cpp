#include "platform/ui/Widget.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace bx {

Color UiDrawContext::Apply(Color c) const {
    c.r *= tree.dim;
    c.g *= tree.dim;
    c.b *= tree.dim;
    if (tree.greyscale) {
        float l = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
        c.r = c.g = c.b = l;
    }
    c.a *= tree.alpha;
    return c;
}

RectTransform* Widget::rectTransform() const {
    return GetComponent<RectTransform>();
}

void Widget::OnDisable() {
    // A press held on a widget that goes away ends here, without a click.
    if (canvas_) canvas_->ForgetWidget(this);
}

}  // namespace bx
