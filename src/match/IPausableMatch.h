#pragma once
// What the pause menu asks of the match; the match manager implements it. Pausing itself (both
// fighters' OnPause and OnResume) comes through IFightPause, which the help dialog uses too.
#include "framework/GameTypes.h"
#include "ui/IFightPause.h"

class IPausableMatch : public IFightPause {
public:
    virtual GameMode gameMode() const = 0;
    // Whether the fight can be paused now: it is on (the HUD shows its pause button).
    virtual bool CanPause() const = 0;
    // Leaving the match from the pause menu, with time running again: the music goes back to the
    // menu's, a tournament match counts as lost, the game manager chooses the menu to return to,
    // and an interstitial advertisement is shown.
    virtual void OnExitMatch() = 0;
};

// The way back to the menu scene, behind its loading cover.
class IMenuSceneLoader {
public:
    virtual ~IMenuSceneLoader() = default;
    virtual void LoadMenuScene() = 0;
};
