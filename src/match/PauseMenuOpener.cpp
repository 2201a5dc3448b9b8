/*
 * Turns the pause key, the gamepad button and a loss of focus into one open pause menu, or a key
 * press into a resume when it is already up. Open and OpenMenu search the live menu stack each
 * time, so no flag can fall out of step with it.
 */
#include "match/PauseMenuOpener.h"

#include "match/IPausableMatch.h"
#include "match/PauseMenu.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "ui/CanvasManager.h"
#include "ui/DialogManager.h"
#include "ui/PauseControls.h"

PauseMenu* PauseMenuOpener::OpenMenu() {
    auto* cm = Orvelkit::CanvasManager::Live();
    if (!cm) return nullptr;
    // The whole layer is searched and not just its top, so a pause menu lying under another menu
    // still counts as open.
    for (BaseUIMenu* menu : cm->OpenedUIStack[static_cast<size_t>(eUILayer::Menu)])
        if (auto* pause = dynamic_cast<PauseMenu*>(menu)) return pause;
    return nullptr;
}

PauseMenu* PauseMenuOpener::Open() {
    if (PauseMenu* open = OpenMenu()) return open;
    bx::World* world = bx::World::Current();
    auto* match = world ? world->FindComponent<IPausableMatch>(/*includeInactive=*/true) : nullptr;
    // With no world, no match, or a match that refuses, the call quietly does nothing.
    if (!match || !match->CanPause()) return nullptr;
    return dynamic_cast<PauseMenu*>(Orvelkit::CanvasManager::Push(PauseMenu::kIdentifier));
}

void PauseMenuOpener::Start() {
    Orvelkit::CanvasManager::Preload(PauseMenu::kIdentifier);
}

void PauseMenuOpener::Update() {
    const bx::Input& input = bx::Input::Shared();
    if (!input.KeyPressed(kPauseKey) && !input.PadButtonPressed(kPausePadButton)) return;
    PauseMenu* open = OpenMenu();
    if (!open) {
        Open();
        return;
    }
    // The same key takes the player back, once nothing is shown over the menu.
    const bool onTop = Orvelkit::CanvasManager::GetTopMenu(eUILayer::Menu) == open;
    if (onTop && DialogManager::GetCurrentDialog() == DialogIndex::None) open->OnResume();
}

void PauseMenuOpener::OnApplicationFocus(bool focused) {
    if (!focused) Open();
}
