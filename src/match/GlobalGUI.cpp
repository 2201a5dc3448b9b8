#include "match/GlobalGUI.h"

#include <iterator>

#include "flow/GameManager.h"
#include "match/LoadBattle.h"
#include "match/LoadUIView.h"
#include "match/MatchMenus.h"
#include "match/SceneIndex.h"
#include "match/StandInMenus.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Music.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/scene/Scenes.h"
#include "platform/templates/Templates.h"
#include "platform/ui/TextWidget.h"
#include "services/TranslatedText.h"

namespace {
auto& Log() {
    static auto& log = bx::log::Get("match");
    return log;
}

struct Named {
    std::string_view name, path;
};
constexpr Named kMenuSounds[] = {{"READY", "Sounds/Menu/ready"},
                                 {"FIGHT", "Sounds/Menu/fight"},
                                 {"KO", "Sounds/Menu/ko"},
                                 {"CLICK", "Sounds/Menu/click"},
                                 {"BACK", "Sounds/Menu/back"}};
constexpr Named kMusic[] = {{"BATTLE", "Sounds/Music/battle"}, {"MAIN", "Sounds/Music/main"}};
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
    static_assert(std::size(kMenuSounds) == kMenuSoundCount);
    for (size_t i = 0; i < std::size(kMenuSounds); ++i) {
        bx::GameObject* o =
            world().CreateObject(std::string("Sound_") + std::string(kMenuSounds[i].name), &gameObject());
        auto* source = o->AddComponent<bx::AudioSource>();
        source->SetClip(kMenuSounds[i].path);
        sounds_[i] = {kMenuSounds[i].name, source};
    }
    music_ = world().CreateObject("Music", &gameObject())->AddComponent<bx::Music>();
}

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

void GlobalGUI::CoverThenPush(const std::string& menu) {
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

void GlobalGUI::PlayMenuSound(std::string_view name) {
    lastSound_ = {};
    for (Sound& s : sounds_) {
        if (s.name == name) {
            lastSound_ = s.name;
            if (s.source) s.source->Play();
            return;
        }
    }
    Log().warn("GlobalGUI: no menu sound named {}", name);
}

void GlobalGUI::PlayMusic(std::string_view name) {
    for (const Named& m : kMusic) {
        if (m.name == name) {
            musicName_ = m.name;
            if (music_) music_->CrossFade(m.path, 0.5f);
            return;
        }
    }
    Log().warn("GlobalGUI: no music named {}", name);
}

void GlobalGUI::StopMusic() {
    musicName_ = {};
    if (music_) music_->Stop(0.3f);
}
