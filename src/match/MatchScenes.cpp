/*
 * Builds the battle scene and the menu scene and moves the game between them. RegisterMatchScenes
 * gives each scene index its builder, and EnterMatch applies the stored settings before the battle
 * loads. The menu scene's Enter choice calls EnterMatch again, which closes the loop.
 */
#include "match/MatchScenes.h"

#include <SDL_scancode.h>

#include "flow/GameManager.h"
#include "match/GlobalGUI.h"
#include "match/InGameManager.h"
#include "match/LoadBattle.h"
#include "match/PauseMenuOpener.h"
#include "match/SceneIndex.h"
#include "match/StandInMenus.h"
#include "match/TwoPlayerMatch.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/scene/Scenes.h"
#include "platform/templates/Templates.h"
#include "platform/ui/UiTypes.h"

namespace {
constexpr const char* kHudTemplate = "Prefabs/UI/BattleHud";
}

void RegisterMatchScenes(bx::World& world) {
    bx::Scenes& scenes = world.scenes();
    // A scene already registered under the index is kept, so a caller with a menu scene of its own
    // registers it before this call.
    if (!scenes.IsRegistered(SceneIndex::MainScene))
        scenes.Register(SceneIndex::MainScene, "MainScene", &BuildPlaceholderMenuScene);
    if (!scenes.IsRegistered(SceneIndex::Battle))
        scenes.Register(SceneIndex::Battle, "Battle", &BuildBattleScene);
}

void BuildBattleScene(bx::World& world) {
    bx::AttachInput(world);
    if (!bx::Templates::Instantiate(world, kHudTemplate))
        bx::log::Get("match").error("{}: the battle HUD could not be built; the match runs without it",
                                    kHudTemplate);
    bx::GameObject* manager = world.CreateObject("[InGameManager]");
    auto* match = manager->AddComponent<InGameManager>();
    // Done while the scene is being built, ahead of the manager's first frame, when it builds the
    // rest of the match.
    if (GameManager::I().twoPlayers) SetUpTwoPlayerMatch(*match);
    manager->AddComponent<PauseMenuOpener>();  // Escape, the gamepad's Start, lost focus
}

void EnterMatch(bx::World& world) {
    GameManager& game = GameManager::I();
    game.Apply(game.settings);
    GlobalGUI& gui = GlobalGUI::I();
    // Captures nothing and looks up GlobalGUI when it runs, so the callback handed to the overlay
    // holds nothing from this call's stack.
    const auto pushEmpty = [] { GlobalGUI::I().menus().PushMenu("EmptyMenu"); };
    if (gui.loadBattle) {
        gui.loadBattle->EnterBattle(pushEmpty);
    } else {
        // With no overlay to run the callback and change the scene, both steps are done here.
        pushEmpty();
        world.scenes().LoadScene(SceneIndex::Battle);
    }
}

void BuildPlaceholderMenuScene(bx::World& world) {
    bx::AttachInput(world);
    GlobalGUI& gui = GlobalGUI::I();
    if (gui.loadMainMenu && gui.loadMainMenu->shown()) gui.loadMainMenu->HideLoadBattle();
    // The menu scene starts from its own menu: nothing of the match's stays on the stack.
    gui.menus().PopAllMenus();
    // The choices run after this function has returned, so they capture the pointer by value.
    bx::World* w = &world;
    std::vector<StandInScreen::Choice> choices;
    choices.push_back({"FIGHT AGAIN", SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER, [w] { EnterMatch(*w); }});
    choices.push_back({"QUIT", SDL_SCANCODE_ESCAPE, 0, [w] { w->RequestQuit(); }});
    StandInScreen::Make(world, nullptr, "MainMenu", "BRAWLIX", "press Enter to fight again / Esc to quit",
                        std::move(choices), bx::UiLayer::Menus);
}
