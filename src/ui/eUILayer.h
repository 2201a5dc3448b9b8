#pragma once
// The screen layers of the menu stack, drawn in this order (later on top). Each layer is a canvas
// of its own: the battle HUD sits under the Menu layer, dialogs between Popup and AlwaysOnTop.
#include <array>
#include <optional>
#include <string_view>

#include "platform/ui/UiTypes.h"

enum class eUILayer : int {
    Background = 0,   // backdrops behind every menu
    Menu = 1,         // the screens; one shown at a time, the ones below it hidden
    Popup = 2,        // menus over a screen; closed when another screen is pushed
    AlwaysOnTop = 3,  // over everything, dialogs included
};
inline constexpr int kUILayerCount = 4;

inline constexpr std::array<std::string_view, kUILayerCount> kUILayerNames{"Background", "Menu", "Popup",
                                                                           "AlwaysOnTop"};
// The canvas sorting layer of each (the dialog manager's canvas sits at bx::UiLayer::Dialogs).
inline constexpr std::array<int, kUILayerCount> kUILayerSorting{
    bx::UiLayer::Background + 10, bx::UiLayer::Menus, bx::UiLayer::Menus + 50, bx::UiLayer::Overlays - 10};

inline std::string_view UILayerName(eUILayer layer) {
    return kUILayerNames[static_cast<size_t>(layer)];
}
inline std::optional<eUILayer> FindUILayer(std::string_view name) {
    for (size_t i = 0; i < kUILayerNames.size(); ++i)
        if (kUILayerNames[i] == name) return static_cast<eUILayer>(i);
    return std::nullopt;
}
