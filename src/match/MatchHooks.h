#pragma once
// What the match waits on and hands over to outside the battle scene: the menu stack and the
// dialog manager, the interstitial advertisement and the tournament. The match sees only these
// small interfaces; the global interface holder (GlobalGUI) points them at the real pieces, or at
// the plain stand-ins of StandInMenus until those exist.
#include <string_view>

// The menu stack's "Menu" layer and the dialog stack, as the match uses them.
class IMatchMenus {
public:
    virtual ~IMatchMenus() = default;
    // The object name of the top menu of the "Menu" layer; empty when none is open.
    virtual std::string_view TopMenuName() const = 0;
    // The name of the dialog on top of the dialog stack; empty when none is open.
    virtual std::string_view CurrentDialogName() const = 0;
    virtual void PushMenu(std::string_view name) = 0;
    virtual void ShowDialog(std::string_view name) = 0;
    // Pops every menu of the "Menu" layer (leaving a battle).
    virtual void PopAllMenus() = 0;
};

// Interstitial advertisements between matches.
class IInterstitialAds {
public:
    virtual ~IInterstitialAds() = default;
    virtual void ShowInterstitial() = 0;
};

// The tournament's bookkeeping at the end of one of its matches.
class ITournamentEnd {
public:
    virtual ~ITournamentEnd() = default;
    virtual void PlayerEndGame(bool isWin) = 0;
};
