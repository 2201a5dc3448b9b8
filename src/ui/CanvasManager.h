#pragma once
// The menu stack: one instance of each menu template, cached and reused, and a stack of open menus
// per screen layer. Pushing a menu of the Menu layer hides the one below it (it stays open,
// covered); closing it shows the one below again and calls its Init with null parameters.
//
// A menu instance is at any moment either cached under its identifier (inactive) or on the open
// stack of its layer (active, or inactive while covered on the Menu layer). Templates are loaded
// by identifier from DefaultDataPath ("Prefabs/UI/" + "PauseMenu"); instances live for the run.
//
//   Orvelkit::CanvasManager::Push("PauseMenu");
//   Orvelkit::CanvasManager::GetTopMenu(eUILayer::Menu)->gameObject().name();   // "PauseMenu"
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "framework/SingletonMono.h"
#include "ui/BaseUIMenu.h"
#include "ui/eUILayer.h"

namespace bx {
class Canvas;
}

namespace Orvelkit {

class CanvasManager : public SingletonMono<CanvasManager> {
public:
    static constexpr const char* kDefaultDataPath = "Prefabs/UI/";

    // ---- Fields, in the order the menu stack is described ---------------------------------------
    bx::Canvas* UICanvas = nullptr;          // the canvas of the Menu layer
    bx::GameObject* UIRectTrans = nullptr;   // the full-screen area "UI"; one child area per layer
    bx::GameObject* AdsRectTrans = nullptr;  // "Ads", reserved for a banner strip
    std::string DefaultDataPath = kDefaultDataPath;
    std::map<std::string, std::vector<BaseUIMenu*>, std::less<>> UICached;  // closed instances
    std::array<std::vector<BaseUIMenu*>, kUILayerCount> OpenedUIStack;      // open menus per layer

    // ---- The stack (static, on the one instance) -------------------------------------------------
    // At boot: the template folder, the menus made ahead, and the first menu (empty: none).
    static BaseUIMenu* Init(std::string_view dataPath, std::string_view defaultMenuIdentifier,
                            const std::vector<std::string>& preloadMenus);
    // Makes the instance ready (inactive) without showing it; null when it cannot be built.
    static BaseUIMenu* Preload(std::string_view identifier, const UIParams* initParams = nullptr);
    // Shows the menu on top of its layer; null (logged) when the template cannot be built.
    static BaseUIMenu* Push(std::string_view identifier, const UIParams* initParams = nullptr);
    // Closes the top menu of a layer and returns it; null when the layer has none.
    static BaseUIMenu* PopTop(eUILayer layer);
    // Closes this menu (a covered one too, without touching the top); on the Menu layer the new
    // top is shown and re-initialised. destroy has no effect: instances are kept for the run.
    static bool PopSelf(BaseUIMenu* menu, bool destroy = false);
    // Closes every menu of a layer (covered ones are not re-initialised).
    static void PopAllLayer(eUILayer layer);
    static bool IsPopupShown();
    static BaseUIMenu* GetTopMenu(eUILayer layer);
    // UpdateUI on the top menu of the Menu layer.
    static void RefreshMenu();
    // Whether a menu of that identifier is open on any layer.
    static bool IsOpen(std::string_view identifier);

    // The area of a layer, where its menus are placed.
    bx::GameObject* LayerArea(eUILayer layer) const { return layers_[static_cast<size_t>(layer)]; }
    // A menu instance going away (destroyed from outside) leaves the stacks.
    static void Forget(BaseUIMenu* menu);
    // The instance of the current world, if one was made (does not make one).
    static CanvasManager* Live() { return live_; }

    ~CanvasManager() override;

protected:
    void Awake() override;

private:
    BaseUIMenu* GetInstance(std::string_view identifier);
    BaseUIMenu* CreateInstance(std::string_view identifier);
    BaseUIMenu* TakeTop(eUILayer layer);
    static void Close(BaseUIMenu& menu);

    std::array<bx::GameObject*, kUILayerCount> layers_{};
    static inline CanvasManager* live_ = nullptr;
};

}  // namespace Orvelkit
