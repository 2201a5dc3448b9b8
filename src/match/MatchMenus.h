#pragma once
// The match's menus and dialogs on the game's menu stack (CanvasManager) and dialog stack
// (DialogManager): "EmptyMenu", the help dialog and any menu with a template under Prefabs/UI/.
// The screens that have no template (any menu without one, and "RewardMenu" or
// "TournamentRewardMenu" should its template fail) open as the plain stand-ins, which then count as
// the top menu.
#include "match/MatchHooks.h"

class StandInMenus;

class MatchMenus : public IMatchMenus {
public:
    explicit MatchMenus(StandInMenus& standIns) : standIns_(standIns) {}

    std::string_view TopMenuName() const override;
    std::string_view CurrentDialogName() const override;
    void PushMenu(std::string_view name) override;
    void ShowDialog(std::string_view name) override;
    void PopAllMenus() override;

    // Whether the menu stack has a template for the menu.
    static bool HasTemplate(std::string_view name);

private:
    StandInMenus& standIns_;
};
