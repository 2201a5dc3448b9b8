#include "flow/MenuScene.h"

#include "flow/BootGameManager.h"
#include "flow/DailyResetWatch.h"
#include "flow/GameManager.h"
#include "match/FighterSandbox.h"
#include "match/GlobalGUI.h"
#include "match/LoadBattle.h"
#include "match/MatchScenes.h"
#include "match/SceneIndex.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/scene/Scenes.h"
#include "services/Kv_Remote.h"
#include "services/Q_Interface.h"
#include "services/Q_Notify.h"

namespace {
constexpr int kBackdropFighters = 5;
}

void RegisterGameScenes(bx::World& world) {
    bx::Scenes& scenes = world.scenes();
    if (!scenes.IsRegistered(SceneIndex::BootScene))
        scenes.Register(SceneIndex::BootScene, "Boot", &BuildBootScene);
    if (!scenes.IsRegistered(SceneIndex::MainScene))
        scenes.Register(SceneIndex::MainScene, "MainScene", &BuildMenuScene);
    RegisterMatchScenes(world);
}

void BuildBootScene(bx::World& world) {
    bx::AttachInput(world);
    GlobalGUI::I();    // the overlays exist before boot needs them
    Q_Interface::I();  // the ads load while the game boots
    // The remote settings arrive while the game plays; reminders go out while it is in the background.
    Kv_Remote::I();
    Q_Notify::I();
    world.CreateObject("[Boot]")->AddComponent<BootGameManager>();
}

void BuildMenuScene(bx::World& world) {
    bx::AttachInput(world);
    // The roster standing on a stage behind the menu canvas, without their names: the menus'
    // bottom buttons stand where the names would be, and a name cut by a button reads badly.
    FighterSandbox backdrop;
    if (!backdrop.BuildLineup(world, FighterSandbox::RosterSpread(kBackdropFighters),
                              GameManager::CheckedLastMap(0), /*nameLabels=*/false))
        bx::log::Get("flow").error(
            "menu scene: the fighters behind the menus could not be built; a plain backdrop");
    world.CreateObject("[DailyResetWatch]")->AddComponent<DailyResetWatch>();
    GlobalGUI& gui = GlobalGUI::I();
    // The menu scene starts from its own menu: nothing of the last scene's stays on the stack.
    gui.menus().PopAllMenus();
    gui.menus().PushMenu(GameManager::I().defaultMenu);
    if (gui.loadMainMenu && gui.loadMainMenu->shown()) gui.loadMainMenu->HideBackground();
}
