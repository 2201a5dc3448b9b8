#pragma once
// The pause menu ("Prefabs/UI/PauseMenu", a menu of the Menu layer): while it is open the game's
// time scale is 0 and the fight is held (FightPause: both fighters' OnPause). Resume and close go
// back to the fight; help shows the controls over it; exit leaves the match ("QUIT TOURNAMENT" in
// a tournament, where it counts as a loss). The match is the world's IPausableMatch (the match
// manager) and the way out its IMenuSceneLoader, both looked up when the menu opens.
#include <string>

#include "ui/BaseUIMenu.h"
#include "ui/UIParts.h"

namespace bx {
class Button;
class TextWidget;
}  // namespace bx
class IPausableMatch;

class PauseMenu : public BaseUIMenu {
public:
    static constexpr const char* kIdentifier = "PauseMenu";
    // The keys of the exit button's label.
    static constexpr const char* kExitLabel = "PAUSE_EXIT";
    static constexpr const char* kQuitTournamentLabel = "PAUSE_QUIT_TOURNAMENT";

    // ---- Fields, in the order the pause menu is described ----------------------------------------
    bx::Button* HelpButton = nullptr;
    bx::Button* ExitButton = nullptr;
    bx::Button* ResumeButton = nullptr;
    bx::Button* HomeButton = nullptr;
    bx::Button* CloseButton = nullptr;

    void Preload() override;
    void Init(const UIParams* initParams) override;
    void OnResume();
    void OnExit();

    bx::TextWidget* exitLabel() const { return exitLabel_; }

    // Fields: layer, HelpButton, ExitButton, ResumeButton, HomeButton, CloseButton, exitLabel
    // (child paths).
    void ReadFields(bx::FieldReader& fields) override;

    // The world's match; null (logged once per showing) when there is none.
    IPausableMatch* FindMatch() const;

private:
    bx::TextWidget* exitLabel_ = nullptr;
    UIParts parts_;
    std::string helpPath_, exitPath_, resumePath_, homePath_, closePath_, exitLabelPath_;
};
