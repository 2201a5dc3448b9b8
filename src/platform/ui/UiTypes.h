#pragma once
// Small types shared by the widgets: rectangles in canvas units (origin top-left, y down), the
// canvas sorting layers and a list of callbacks.
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/DrawList.h"

namespace bx {

// An axis-aligned rectangle, canvas units, y down.
struct UiRect {
    float x = 0, y = 0, w = 0, h = 0;

    constexpr Vec2 min() const { return {x, y}; }
    constexpr Vec2 max() const { return {x + w, y + h}; }
    constexpr Vec2 size() const { return {w, h}; }
    constexpr Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    constexpr bool operator==(const UiRect&) const = default;
};

// The part of a rect inside a clip; an empty clip (w <= 0) leaves the rect unchanged.
UiRect Intersect(const UiRect& rect, const ClipRect& clip);
inline bool ClipContains(const ClipRect& clip, Vec2 p) {
    return !clip.enabled() ||
           (p.x >= clip.x && p.x < clip.x + clip.w && p.y >= clip.y && p.y < clip.y + clip.h);
}

// Canvas sorting layers: a canvas of a higher layer draws over and takes pointer presses before
// a lower one. Templates name them ("Dialogs") or give a number.
namespace UiLayer {
inline constexpr int Background = 0;  // backdrops behind every menu
inline constexpr int Menus = 100;     // the menu screens
inline constexpr int Dialogs = 200;   // popups over the menus
inline constexpr int Overlays = 300;  // fading covers, toasts, always on top
}  // namespace UiLayer

// "Menus" -> 100; false for an unknown name.
bool ParseUiLayer(std::string_view name, int& out);

// Callbacks that run in the order added (button clicks, value changes).
template <class... Args>
class UiEvent {
public:
    using Callback = std::function<void(Args...)>;
    void Add(Callback callback) { callbacks_.push_back(std::move(callback)); }
    void RemoveAll() { callbacks_.clear(); }
    bool empty() const { return callbacks_.empty(); }
    void Invoke(Args... args) const {
        // A callback may add callbacks (or clear the list): run over the ones present now, by index.
        size_t n = callbacks_.size();
        for (size_t i = 0; i < n && i < callbacks_.size(); ++i) {
            if (callbacks_[i]) callbacks_[i](args...);
        }
    }

private:
    std::vector<Callback> callbacks_;
};

}  // namespace bx
