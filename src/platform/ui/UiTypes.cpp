/*
 * Clips rectangles against an optional clip region and turns the layer names used in templates
 * into sorting numbers, through stateless helpers.
 */
#include "platform/ui/UiTypes.h"

#include <algorithm>

namespace bx {

UiRect Intersect(const UiRect& rect, const ClipRect& clip) {
    if (!clip.enabled()) return rect;
    // Clip x 80..150 on a rect 0..100 wide leaves x 80, width 20; clip 120..150 would give -20,
    // which becomes 0.
    float x0 = std::max(rect.x, clip.x), y0 = std::max(rect.y, clip.y);
    float x1 = std::min(rect.x + rect.w, clip.x + clip.w), y1 = std::min(rect.y + rect.h, clip.y + clip.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool ParseUiLayer(std::string_view name, int& out) {
    static constexpr std::pair<std::string_view, int> kNames[] = {{"Background", UiLayer::Background},
                                                                  {"Menus", UiLayer::Menus},
                                                                  {"Dialogs", UiLayer::Dialogs},
                                                                  {"Overlays", UiLayer::Overlays}};
    // Matching is exact, and out is written only on a match.
    for (auto& [n, v] : kNames) {
        if (n == name) {
            out = v;
            return true;
        }
    }
    return false;
}

}  // namespace bx
