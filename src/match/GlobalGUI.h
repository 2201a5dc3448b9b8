#pragma once
// The persistent global interface: the overlays that cover scene changes (the battle loader and,
// until its own exists, the same overlay for the menu scene), the pieces the match hands over to
// (menu and dialog stacks, interstitial ads, the tournament: plain stand-ins until the real ones
// are set). Lives for the whole run, as does the audio manager it makes sure of at start.
//
//   GlobalGUI::I().loadBattle->EnterBattle([] { GlobalGUI::I().menus().PushMenu("EmptyMenu"); });
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "framework/SingletonMono.h"
#include "match/IPausableMatch.h"
#include "match/MatchHooks.h"

class LoadBattle;
class LoadUIView;
class MatchMenus;
class StandInMenus;

class GlobalGUI : public Orvelkit::SingletonMono<GlobalGUI>, public IMenuSceneLoader {
public:
    static constexpr const char* kLoaderTemplate = "Prefabs/UI/LoadBattle";

    LoadBattle* loadBattle = nullptr;    // covers the way into the battle scene
    LoadBattle* loadMainMenu = nullptr;  // covers the way to the menu scene (ShowBackground)
    LoadUIView* loadUIView = nullptr;    // the short cover between two menus
    // Developer mode: the HUD's cheat bar is shown at the start of a fight.
    bool developerMode = false;

    // Where the match waits and hands over: the game's menu and dialog stacks (with stand-ins for
    // the screens not built yet), the stand-in advertisement and tournament, unless set.
    IMatchMenus& menus() const;
    IInterstitialAds& ads() const;
    ITournamentEnd& tournament() const;
    void SetMenus(IMatchMenus* menus) { menus_ = menus; }
    void SetAds(IInterstitialAds* ads) { ads_ = ads; }
    void SetTournament(ITournamentEnd* tournament) { tournament_ = tournament; }
    StandInMenus* standIns() const { return standIns_; }

    // Covers the screen and loads a scene by index (the menu scene after a match), through
    // loadMainMenu.
    void ShowMainMenu(int sceneIndex);
    // Covers the screen briefly, pushes the menu under the cover, uncovers (plain push without
    // the cover).
    void CoverThenPush(const std::string& menu);
    // A cover is over the screen (arriving or leaving): a dialog opened now would sit under it.
    bool Covering() const;
    // No dialog open and no cover over the screen: what a dialog the game opens by itself waits
    // for, so it neither stacks on another nor sits under a fading cover.
    static bool ScreenClear();
    // The menu scene (the pause menu's way out).
    void LoadMenuScene() override;

    GlobalGUI();
    ~GlobalGUI() override;

protected:
    void Awake() override;

private:
    LoadBattle* MakeLoader(const char* name, const char* title);

    IMatchMenus* menus_ = nullptr;
    IInterstitialAds* ads_ = nullptr;
    ITournamentEnd* tournament_ = nullptr;
    StandInMenus* standIns_ = nullptr;
    std::unique_ptr<MatchMenus> stacks_;  // the game's menu and dialog stacks, stand-ins behind them
};
