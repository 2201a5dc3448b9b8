#pragma once
// The base of every menu shown through the menu stack (Orvelkit::CanvasManager). A menu template's
// root carries one component built on BaseUIMenu; the stack keeps one instance per template,
// cached and reused, so a menu keeps its fields between two showings and Init must set everything
// that depends on the current state.
//
//   Preload()        once, when the instance is created: wire the buttons
//   Init(params)     every time it is shown; params is null when it is uncovered again
//   UpdateUI()       a refresh on request (CanvasManager::RefreshMenu)
//   Pop()            closes it (shows and re-initialises the menu below on the Menu layer)
#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "ui/eUILayer.h"

// What a menu is shown with: any values, in an order the menu defines.
using UIParams = std::vector<std::any>;

// The base of the framework's interface components.
class BaseUIComp : public bx::Component {};

class BaseUIMenu : public BaseUIComp {
public:
    eUILayer _UILayer = eUILayer::Menu;
    bool _Unique = true;       // not consulted by the stack
    std::string UIIdentifier;  // the name it was created under
    // Keyboard and gamepad focus: the buttons in this order (child paths) instead of the
    // template's order, and the button that Escape or B presses (default: a child "BACK").
    std::vector<std::string> focusOrder;
    std::string backButtonPath;
    // The menu moves its own cursor and takes Enter and Escape itself (a grid of fighters): the
    // shared focus leaves it alone, so no key acts twice.
    bool ownsNavigation = false;
    // While set (a panel open over the rest of the menu), the focus moves among the buttons under
    // this object only, so it cannot reach a button the panel covers.
    bx::GameObject* focusRoot = nullptr;

    virtual void Init(const UIParams* initParams);
    virtual void Preload();
    virtual void UpdateUI();
    // Closes this menu; false when it was not open.
    virtual bool Pop();
    // Escape or B with this menu on top and no dialog over it: presses its back button, if any.
    // A menu with no way back (the main menu) overrides it.
    virtual void OnBack();

    // Fields: layer ("Background", "Menu", "Popup", "AlwaysOnTop"), unique, focusOrder,
    // backButton (child paths).
    void ReadFields(bx::FieldReader& fields) override;

    // Times Init ran, with parameters and without (tests, the developer overlay).
    int initCount() const { return initCount_; }
    int uncoverCount() const { return uncoverCount_; }
    // Shown (pushed or uncovered) during this frame: a menu that reads its own keys leaves this
    // frame's alone, as the screen that opened it has just used them (one Enter, one screen).
    bool ShownThisFrame() const;

protected:
    void OnDestroy() override;

private:
    friend class MenuStackAccess;
    void MarkShown();
    int initCount_ = 0;
    int uncoverCount_ = 0;
    uint64_t shownFrame_ = UINT64_MAX;
};

// Lets the stack count Init calls whatever a menu's override does.
class MenuStackAccess {
public:
    static void CallInit(BaseUIMenu& menu, const UIParams* params) {
        ++menu.initCount_;
        if (!params) ++menu.uncoverCount_;
        menu.MarkShown();
        menu.Init(params);
    }
};
