/*
 * Boot is a chain of callbacks: Start loads the tables, their success callback loads the profile,
 * and the profile callback hands GameManager the boot routine and then runs Prepare. The routine
 * waits, then opens either the main menu or the tutorial match. Each stage adds its name to
 * steps_, while prepared_ and done_ mark the two points others can poll. The order matters,
 * because each stage uses what the earlier ones loaded.
 */
#include "flow/BootGameManager.h"

#include "data/DailyRewardManager.h"
#include "data/DataManager.h"
#include "data/GameDataManager.h"
#include "data/SaveGameManager.h"
#include "flow/ConfigDataManager.h"
#include "flow/GameManager.h"
#include "flow/TournamentManager.h"
#include "match/GlobalGUI.h"
#include "match/LoadBattle.h"
#include "match/SceneIndex.h"
#include "match/SettingMenu.h"
#include "platform/app/Application.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Scenes.h"
#include "services/AudioManager.h"
#include "services/NoelGiftManager.h"
#include "ui/CanvasManager.h"

namespace {
auto& Log() {
    static auto& log = bx::log::Get("boot");
    return log;
}
}  // namespace

const std::vector<std::string>& BootGameManager::PreloadMenus() {
    static const std::vector<std::string> kMenus = {
        "MainMenu",          "CasinoMenu",         "CollectionMenu",       "SelectModeMenu",
        "SelectFighterMenu", "TournamentMainMenu", "SettingMenu",          "PrepareFightMenu",
        "EmptyMenu",         "PauseMenu",          "TournamentRewardMenu", "RewardMenu"};
    return kMenus;
}

void BootGameManager::Start() {
    // The window takes the stored fullscreen choice before anything is shown (none headless).
    if (bx::Application* app = bx::Application::Current();
        app && !app->headless() && SettingMenu::IsFullscreen())
        app->SetFullscreen(true);
    // Only the success callback carries the chain on. After a failure steps_ stays empty and
    // neither prepared_ nor done_ is ever set.
    ConfigDataManager::I().Init(
        [this] {
            steps_.push_back("tables");
            LoadProfile();
        },
        [](const std::string& reason) {
            // Without its tables the game cannot set a match up; the reason is on screen in the log.
            Log().error("boot: the configuration tables could not be loaded ({}); boot stops here", reason);
        });
}

void BootGameManager::LoadProfile() {
    DataManager::I().Init([this] {
        // The daily reset of a profile last played on another day.
        DataManager& data = DataManager::I();
        data.CheckResetNewDay();
        // The stored choices are preferences anyone can edit: the selection screens index with them.
        data.saveData.lastHeroChoose = GameManager::CheckedLastHero(data.saveData.lastHeroChoose);
        data.saveData.lastMapChoose = GameManager::CheckedLastMap(data.saveData.lastMapChoose);
        steps_.push_back("profile");
        // The callback only starts the routine, and Prepare follows in this same call. BootRoutine
        // opens with a wait, so Prepare has finished before a menu or match is opened.
        GameManager::I().Init([this] { StartRoutine(BootRoutine()); });
        Prepare();
    });
}

void BootGameManager::Prepare() {
    GameDataManager::I().RegisterSaveData();
    NoelGiftManager::I().RegisterSaveData();
    // The managers register their records before the load and NoelGiftManager is initialised after
    // it, so its Init sees loaded data.
    Orvelkit::SaveGameManager::I().Load(true, true);
    NoelGiftManager::I().Init();
    DailyRewardManager::I().Init();  // the login track, read once per run
    TournamentManager::I().RegisterSaveData();
    // TournamentManager registers after the first load, so the file is loaded again before its
    // Init.
    Orvelkit::SaveGameManager::I().Load(true, true);
    TournamentManager::I().Init();
    steps_.push_back("save");
    std::vector<std::string> preload;
    for (const std::string& menu : PreloadMenus()) {
        // The template path is the default data path followed by the menu name. Names without a
        // template are dropped here, so CanvasManager gets only those that exist.
        if (bx::Resources::Exists(std::string(Orvelkit::CanvasManager::kDefaultDataPath) + menu)) {
            preload.push_back(menu);
        } else {
            Log().info("boot: no template for menu {} yet; it is not made ahead", menu);
        }
    }
    Orvelkit::CanvasManager::Init(Orvelkit::CanvasManager::kDefaultDataPath, "", preload);
    steps_.push_back("templates");
    prepared_ = true;
}

// The tutorial match needs both ShowControlTutorial() to return false and FirstLaunchBattle to be
// true; the other combinations open the main menu.
bx::Routine BootGameManager::BootRoutine() {
    co_await bx::WaitForSeconds{kWaitSeconds};
    // Begun from GameManager::Init before the save file and the templates: they are ready now.
    if (GameDataManager::I().ShowControlTutorial() || !FirstLaunchBattle) {
        OpenMainMenu();
    } else {
        OpenTutorial();
    }
    // Set once the opening call has returned; it does not wait for the scene itself to finish
    // loading.
    done_ = true;
}

void BootGameManager::OpenMainMenu() {
    steps_.push_back("menu");
    GlobalGUI& gui = GlobalGUI::I();
    AudioManager::I().PlayMusic(MusicIndex::MAIN);
    gui.ShowMainMenu(SceneIndex::MainScene);
}

// The mode, difficulty, tutorial flag and both fighters are set before the battle is entered. The
// difficulty goes into the profile's saveData, the rest into GameManager.
void BootGameManager::OpenTutorial() {
    steps_.push_back("tutorial");
    GameManager& game = GameManager::I();
    game.gameMode = GameMode::VERSUS;
    DataManager::I().saveData.gameDifficult = GameDifficult::EASY;
    game.IsTutorialMatch = true;
    game.player = 0;
    game.npc = 1;
    GlobalGUI& gui = GlobalGUI::I();
    if (gui.loadMainMenu && gui.loadMainMenu->shown()) gui.loadMainMenu->HideBackground();
    // Captures nothing and asks for GlobalGUI again, so it can still run after this function has
    // returned.
    const auto pushEmpty = [] { GlobalGUI::I().menus().PushMenu("EmptyMenu"); };
    // The battle loader takes the menu push as a callback. Without a loader, the push and the
    // scene load are done directly here.
    if (gui.loadBattle) {
        gui.loadBattle->EnterBattle(pushEmpty);
    } else {
        pushEmpty();
        world().scenes().LoadScene(SceneIndex::Battle);
    }
}
