#include "match/GlobalGUI.h"

#include "flow/GameManager.h"
#include "match/LoadBattle.h"
#include "match/LoadUIView.h"
#include "match/MatchMenus.h"
#include "match/SceneIndex.h"
#include "match/StandInMenus.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/scene/Scenes.h"
#include "platform/templates/Templates.h"
#include "platform/ui/TextWidget.h"
#include "services/AudioManager.h"
#include "services/TranslatedText.h"
#include "ui/DialogManager.h"

namespace {
auto& Log() {
    static auto& log = bx::log::Get("match");
    return log;
}
}  // namespace

GlobalGUI::GlobalGUI() = default;
GlobalGUI::~GlobalGUI() = default;

void GlobalGUI::Awake() {
    if (!gameObject().parent()) world().DontDestroyOnLoad(&gameObject());
    standIns_ = gameObject().AddComponent<StandInMenus>();
    stacks_ = std::make_unique<MatchMenus>(*standIns_);
    loadBattle = MakeLoader("LoadBattle", "LOADING_BATTLE");
    loadMainMenu = MakeLoader("LoadMainMenu", "LOADING_MAIN_MENU");
    if (loadMainMenu) loadMainMenu->sceneIndex = SceneIndex::MainScene;
    loadUIView = LoadUIView::Make(world(), &gameObject());
    // The game manager reaches the versus screen through the cover.
    GameManager::I().coverThenPush = [this](const std::string& menu) { CoverThenPush(menu); };
    // The interface sounds and music are there from the start (the buttons' sounds go through it).
    AudioManager::I();
}

// Returns null both when the template cannot be instantiated and when it carries no LoadBattle, so
// users of the two loader fields must check them.
LoadBattle* GlobalGUI::MakeLoader(const char* name, const char* title) {
    bx::GameObject* o = bx::Templates::Instantiate(world(), kLoaderTemplate, &gameObject());
    LoadBattle* loader = o ? o->GetComponent<LoadBattle>() : nullptr;
    if (!loader) {
        Log().error("{}: the loading overlay could not be built; scene changes show no cover",
                    kLoaderTemplate);
        return nullptr;
    }
    o->SetName(name);
    if (loader->captionTx)
        Translate(&loader->captionTx->gameObject(), title);  // title: the key of the caption
    return loader;
}

// The override is looked up on each call, so a later SetMenus takes effect at once and
// SetMenus(nullptr) brings the built-in stacks back.
IMatchMenus& GlobalGUI::menus() const {
    return menus_ ? *menus_ : *stacks_;
}
IInterstitialAds& GlobalGUI::ads() const {
    return ads_ ? *ads_ : *standIns_;
}
ITournamentEnd& GlobalGUI::tournament() const {
    return tournament_ ? *tournament_ : *standIns_;
}

void GlobalGUI::ShowMainMenu(int sceneIndex) {
    if (loadMainMenu) {
        loadMainMenu->ShowBackground(sceneIndex);
    } else {
        world().scenes().LoadScene(sceneIndex);
    }
}

bool GlobalGUI::Covering() const {
    for (const LoadBattle* loader : {loadBattle, loadMainMenu})
        if (loader && loader->shown()) return true;
    return loadUIView && loadUIView->shown();
}

bool GlobalGUI::ScreenClear() {
    // Exists() comes first so that I() is reached only when there is an instance; without one,
    // only an open dialog counts.
    return !DialogManager::CurrentDialog() && !(Exists() && I().Covering());
}

void GlobalGUI::CoverThenPush(const std::string& menu) {
    // Copies the name, since the cover may run this after the caller's string is gone. The menu is
    // pushed before the cover is told to end, so it is in place when uncovered.
    const auto push = [this, menu] {
        menus().PushMenu(menu);
        if (loadUIView) loadUIView->EndLoadView();
    };
    if (loadUIView) {
        loadUIView->StartLoadView(push);
    } else {
        push();
    }
}

void GlobalGUI::LoadMenuScene() {
    ShowMainMenu(SceneIndex::MainScene);
}
