#pragma once
// Plain stand-ins for the screens the match hands over to until the real ones exist: the results
// screen ("RewardMenu", and "TournamentRewardMenu" like it: the result, "REVIVE" while revivals
// are left after a defeat, "CONTINUE" back to the menu scene) and any menu without a template,
// on a small stack of their own over the game's menu stack; an interstitial advertisement that
// only logs; the tournament's end is passed on to the tournament. Each screen is a
// StandInScreen: a title, a few lines and choices by key or click.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "match/MatchHooks.h"
#include "platform/core/Component.h"

namespace bx {
class TextWidget;
}

// One plain screen: a dimmed backdrop, a panel with a title and lines of text, and choices that
// a key (SDL scancode) or a click picks.
class StandInScreen : public bx::Component {
public:
    struct Choice {
        std::string label;
        int key = 0;   // SDL scancode; 0: click only
        int key2 = 0;  // a second key
        std::function<void()> action;
    };
    // Builds the screen on a new object (under parent when given) on the canvas layer.
    static StandInScreen* Make(bx::World& world, bx::GameObject* parent, std::string name, std::string title,
                               std::string body, std::vector<Choice> choices, int layer);

    const std::string& title() const { return title_; }
    const std::vector<Choice>& choices() const { return choices_; }
    // The choice labelled so runs (as a key or click would); false when there is none.
    bool Choose(std::string_view label);

protected:
    void Update() override;

private:
    void Run(size_t index);
    std::string title_;
    std::vector<Choice> choices_;
    bool chosen_ = false;  // one choice per screen: it usually closes it
};

class StandInMenus : public bx::Component, public IInterstitialAds, public ITournamentEnd {
public:
    // ---- The plain screens' stack ---------------------------------------------------------------
    std::string_view TopMenuName() const;
    void PushMenu(std::string_view name);
    void PopAllMenus();
    // Pops the top menu (its screen goes).
    void PopMenu();

    // ---- IInterstitialAds, ITournamentEnd -------------------------------------------------------
    void ShowInterstitial() override;
    void PlayerEndGame(bool isWin) override;
    int interstitialsShown() const { return interstitials_; }

    // The screen of the top menu; null when it has none.
    StandInScreen* topScreen() const;
    size_t menuCount() const { return menus_.size(); }

protected:
    void OnDestroy() override;

private:
    struct Entry {
        std::string name;
        StandInScreen* screen = nullptr;
    };
    StandInScreen* MakeRewardMenu();
    static void Close(Entry& entry);

    std::vector<Entry> menus_;
    int interstitials_ = 0;
};
