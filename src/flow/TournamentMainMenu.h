#pragma once
// The tournament screen ("Prefabs/UI/TournamentMainMenu", a menu of the Menu layer): the bracket
// of 16 fighters over four rounds up to the champion under the trophy, the champion's prize, and
// one button that fights the next match, claims the prize or quits a lost tournament; back keeps
// the tournament saved and returns to the mode screen.
#include <array>
#include <span>
#include <string>

#include "ui/BaseUIMenu.h"

namespace bx {
class Button;
class GameObject;
class TextWidget;
}  // namespace bx
class TournamentFighterUI;

class TournamentMainMenu : public BaseUIMenu {
public:
    static constexpr const char* kIdentifier = "TournamentMainMenu";
    // Keys of the button's three labels.
    static constexpr const char* kFightLabel = "TOURN_FIGHT_BTN";
    static constexpr const char* kClaimLabel = "TOURN_CLAIM_BTN";
    static constexpr const char* kQuitLabel = "TOURN_QUIT_BTN";

    // ---- Fields, in the order the tournament screen is described ---------------------------------
    bx::GameObject* FighterReward = nullptr;
    bx::TextWidget* DiamondRewardText = nullptr;
    bx::TextWidget* CoinRewardText = nullptr;
    bx::Button* BackButton = nullptr;
    bx::Button* FightButton = nullptr;
    std::array<TournamentFighterUI*, 16> FighterRound0{};
    std::array<TournamentFighterUI*, 8> FighterRound1{};
    std::array<TournamentFighterUI*, 4> FighterRound2{};
    std::array<TournamentFighterUI*, 2> FighterRound3{};
    std::array<TournamentFighterUI*, 1> FighterRound4{};

    void Preload() override;
    void Init(const UIParams* initParams) override;
    void UpdateUI() override;
    void OnFight();
    void OnBack() override;
    void Update() override;

    // What the button does now (set by Init).
    enum class Action { Fight, Claim, Quit };
    Action action() const { return action_; }
    const std::string& fightLabel() const;
    // The slots of a round (0 to 4); empty for any other.
    std::span<TournamentFighterUI* const> Round(int round) const;

private:
    std::span<TournamentFighterUI*> Slots(int round);
    void DrawBracket();
    void ShowPrize();
    // Through the menu cover: every menu of the Menu layer goes and the mode screen opens.
    void BackToModeScreen();

    bx::TextWidget* titleText_ = nullptr;
    bx::TextWidget* keysText_ = nullptr;
    bx::TextWidget* rewardLabel_ = nullptr;
    bx::TextWidget* backText_ = nullptr;
    bx::TextWidget* difficultyText_ = nullptr;
    bx::TextWidget* roundText_ = nullptr;
    bx::TextWidget* fightText_ = nullptr;
    Action action_ = Action::Fight;
    bool ratingPending_ = false;  // a won match's rating occasion waits for the cover to go
    bool claimed_ = false;        // the prize was claimed from this showing: a second press does nothing
};
