/*
 * Keeps the open menus in one stack per layer and the closed ones in a cache keyed by identifier.
 * Push takes an instance from the cache, or builds one from its template, and puts it on its
 * layer's stack; closing hides it and returns it to the cache, so an instance is in one place or
 * the other. On the Menu layer a new menu hides the one below, and PopSelf brings that one back.
 * The static calls reach the live manager through I().
 */
#include "ui/CanvasManager.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/templates/Templates.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "ui/MenuFocus.h"

namespace Orvelkit {
namespace {
auto& Log() {
    static auto& log = bx::log::Get("ui");
    return log;
}

bx::GameObject* MakeArea(bx::World& world, const char* name, bx::GameObject* parent) {
    bx::GameObject* area = world.CreateObject(name, parent);
    area->AddComponent<bx::RectTransform>()->SetStretch();
    return area;
}

size_t Index(eUILayer layer) {
    return static_cast<size_t>(layer);
}
}  // namespace

CanvasManager::~CanvasManager() {
    // Another manager may have taken over live_ in its Awake, so only the current one clears it.
    if (live_ == this) live_ = nullptr;
}

// Builds the tree that menus are parented to: a UI area with one canvas per layer, and an Ads area
// beside it. It must run before a menu is created, because CreateInstance needs the layer areas.
void CanvasManager::Awake() {
    live_ = this;
    MenuFocus::I();  // keyboard and gamepad reach the menus
    bx::World& w = world();
    // The stack lives for the whole run, across scene changes.
    if (!gameObject().parent()) w.DontDestroyOnLoad(&gameObject());
    UIRectTrans = MakeArea(w, "UI", &gameObject());
    AdsRectTrans = MakeArea(w, "Ads", &gameObject());
    for (size_t i = 0; i < kUILayerNames.size(); ++i) {
        bx::GameObject* area = MakeArea(w, kUILayerNames[i].data(), UIRectTrans);
        // Each layer draws and takes presses as a canvas of its own, in layer order.
        area->AddComponent<bx::Canvas>()->SetSorting(kUILayerSorting[i]);
        layers_[i] = area;
        OpenedUIStack[i].reserve(8);
    }
    UICanvas = layers_[Index(eUILayer::Menu)]->GetComponent<bx::Canvas>();
}

BaseUIMenu* CanvasManager::Init(std::string_view dataPath, std::string_view defaultMenuIdentifier,
                                const std::vector<std::string>& preloadMenus) {
    CanvasManager& self = I();
    // Set before the preloads, because CreateInstance puts this prefix in front of each identifier
    // to form the template path.
    self.DefaultDataPath = std::string(dataPath);
    for (const std::string& id : preloadMenus) Preload(id);
    if (defaultMenuIdentifier.empty()) return nullptr;
    return Push(defaultMenuIdentifier);
}

BaseUIMenu* CanvasManager::CreateInstance(std::string_view identifier) {
    const std::string path = DefaultDataPath + std::string(identifier);
    bx::GameObject* root = bx::Templates::Instantiate(world(), path);
    if (!root) {
        Log().error("menu '{}': the template '{}' could not be built (see above); not shown", identifier,
                    path);
        return nullptr;
    }
    auto* menu = root->GetComponent<BaseUIMenu>();
    if (!menu) {
        Log().error("{}.json: the root '{}' has no menu component (BaseUIMenu or one built on it); not shown",
                    path, root->name());
        world().Destroy(root);
        return nullptr;
    }
    // Hidden before it is parented, so a preloaded menu stays out of sight until Push activates
    // it.
    root->SetActive(false);
    root->SetParent(LayerArea(menu->_UILayer), false);
    // Preload runs before UIIdentifier is set, so a menu's override cannot rely on its own
    // identifier there.
    menu->Preload();
    menu->UIIdentifier = std::string(identifier);
    return menu;
}

// Returns an instance that is still in the cache; a caller that opens it must take it out, as Push
// does. A failed build leaves the list empty, so the next request tries again.
BaseUIMenu* CanvasManager::GetInstance(std::string_view identifier) {
    auto it = UICached.find(identifier);
    if (it == UICached.end())
        it = UICached.emplace(std::string(identifier), std::vector<BaseUIMenu*>{}).first;
    if (it->second.empty()) {
        BaseUIMenu* made = CreateInstance(identifier);
        if (!made) return nullptr;
        it->second.push_back(made);
    }
    return it->second.back();
}

BaseUIMenu* CanvasManager::Preload(std::string_view identifier, const UIParams*) {
    return I().GetInstance(identifier);
}

BaseUIMenu* CanvasManager::Push(std::string_view identifier, const UIParams* initParams) {
    CanvasManager& self = I();
    BaseUIMenu* menu = self.GetInstance(identifier);
    if (!menu) return nullptr;
    // GetInstance returned the last element, so this removes exactly that menu. Pushing the same
    // identifier while it is open finds the list empty and builds a second instance; once both are
    // closed, the cache holds two.
    self.UICached.find(identifier)->second.pop_back();

    if (menu->_UILayer == eUILayer::Menu) {
        // The covered menu is only deactivated and keeps its place in the stack, which lets
        // PopSelf show it again.
        if (BaseUIMenu* below = GetTopMenu(eUILayer::Menu)) below->gameObject().SetActive(false);
        if (IsPopupShown()) PopAllLayer(eUILayer::Popup);
    }
    bx::GameObject& object = menu->gameObject();
    object.SetActive(true);
    self.OpenedUIStack[Index(menu->_UILayer)].push_back(menu);
    // By now the menu is active and on its stack, so GetTopMenu called from its Init already
    // returns it.
    MenuStackAccess::CallInit(*menu, initParams);
    object.SetAsLastSibling();
    return menu;
}

// The caller must have taken the menu off its stack first; otherwise it would be open and cached
// at once, and a later Push could hand it out again.
void CanvasManager::Close(BaseUIMenu& menu) {
    menu.gameObject().SetActive(false);
    CanvasManager& self = I();
    auto it = self.UICached.find(menu.UIIdentifier);
    if (it == self.UICached.end())
        it = self.UICached.emplace(menu.UIIdentifier, std::vector<BaseUIMenu*>{}).first;
    it->second.push_back(&menu);
}

// Closes the top menu without waking the one below: no activation and no Init. PopAllLayer relies
// on this to empty a layer without showing each menu in turn.
BaseUIMenu* CanvasManager::TakeTop(eUILayer layer) {
    auto& stack = OpenedUIStack[Index(layer)];
    if (stack.empty()) return nullptr;
    BaseUIMenu* top = stack.back();
    stack.pop_back();
    Close(*top);
    return top;
}

BaseUIMenu* CanvasManager::PopTop(eUILayer layer) {
    return I().TakeTop(layer);
}

bool CanvasManager::PopSelf(BaseUIMenu* menu, bool) {
    if (!menu) return false;
    CanvasManager& self = I();
    const eUILayer layer = menu->_UILayer;
    auto& stack = self.OpenedUIStack[Index(layer)];
    auto it = std::find(stack.begin(), stack.end(), menu);
    if (it == stack.end()) return false;
    // Worked out before the erase, which invalidates the iterator.
    const bool wasTop = it + 1 == stack.end();
    stack.erase(it);
    Close(*menu);
    // Only closing the top menu uncovers another. One removed from the middle of the stack was
    // already hidden, and the menu on top stays as it is. The null parameters tell Init that it is
    // being uncovered.
    if (wasTop && layer == eUILayer::Menu) {
        if (BaseUIMenu* below = GetTopMenu(eUILayer::Menu)) {
            below->gameObject().SetActive(true);
            MenuStackAccess::CallInit(*below, nullptr);
        }
    }
    return true;
}

void CanvasManager::PopAllLayer(eUILayer layer) {
    CanvasManager& self = I();
    // Each call removes one menu, so the loop ends when TakeTop finds the stack empty and returns
    // null.
    while (self.TakeTop(layer)) {
    }
}

bool CanvasManager::IsPopupShown() {
    return !I().OpenedUIStack[Index(eUILayer::Popup)].empty();
}

BaseUIMenu* CanvasManager::GetTopMenu(eUILayer layer) {
    const auto& stack = I().OpenedUIStack[Index(layer)];
    return stack.empty() ? nullptr : stack.back();
}

void CanvasManager::RefreshMenu() {
    if (BaseUIMenu* top = GetTopMenu(eUILayer::Menu)) top->UpdateUI();
}

// Covered menus count as open too, since they remain in their stack while hidden.
bool CanvasManager::IsOpen(std::string_view identifier) {
    for (const auto& stack : I().OpenedUIStack)
        for (const BaseUIMenu* menu : stack)
            if (menu->UIIdentifier == identifier) return true;
    return false;
}

void CanvasManager::Forget(BaseUIMenu* menu) {
    // Reads live_ directly because a menu may be destroyed after the manager, when the destructor
    // has already set it to null.
    CanvasManager* self = live_;
    if (!self || !menu) return;
    // The menu may be open or cached, so both places are searched; a pointer left in either would
    // dangle.
    for (auto& stack : self->OpenedUIStack) std::erase(stack, menu);
    for (auto& [id, cached] : self->UICached) std::erase(cached, menu);
}

}  // namespace Orvelkit
