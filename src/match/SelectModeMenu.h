#pragma once
// The mode screen ("Prefabs/UI/SelectModeMenu", a menu of the Menu layer): the five modes, the
// difficulty cycled by its button, the mode's title, rule and reward, continue and back. Its
// widgets are built once when it is created; keys and the gamepad move along the modes
// (left/right), cycle the difficulty (up/down), continue (Enter, A) and go back (Escape, B).
#include "flow/ModeSelection.h"
#include "ui/BaseUIMenu.h"

namespace bx {
class Button;
class GameObject;
class TextWidget;
}  // namespace bx

class TranslatedText;

class SelectModeMenu : public BaseUIMenu {
public:
    // Its mode cursor, Enter and Escape are its own (see Update).
    SelectModeMenu() { ownsNavigation = true; }
    static constexpr const char* kIdentifier = "SelectModeMenu";
    static constexpr const char* kComingSoon = "COMING_SOON";  // the key of its text

    // ---- Fields, in the order the mode screen is described ---------------------------------------
    bx::TextWidget *ZenieText = nullptr, *DiamondText = nullptr;
    bx::TextWidget *ModeNameText = nullptr, *RuleText = nullptr;
    bx::TextWidget* ZenniRewardText = nullptr;
    bx::Button* DifficultyButton = nullptr;
    bx::TextWidget* DifficultyText = nullptr;
    bx::Button *VersusButton = nullptr, *ArcadeButton = nullptr, *TournamentButton = nullptr,
               *SurvivalButton = nullptr, *TrainingButton = nullptr;
    bx::Button *ContinueButton = nullptr, *BackButton = nullptr;
    // Two players on one machine: an entry of its own beside the modes (a versus match of two
    // player fighters, no difficulty, nothing earned).
    bx::Button* TwoPlayersButton = nullptr;
    bool twoPlayersChosen() const { return twoPlayers_; }
    void OnSelectTwoPlayers();

    ModeSelection choice;  // the mode and difficulties, kept for the run

    void Preload() override;
    void Init(const UIParams* initParams) override;
    void UpdateUI() override { UpdateModeUI(); }
    void UpdateModeUI();
    void OnSelectMode(GameMode mode);
    void OnDifficultChange();
    void OnContinue();
    void OnBack() override;

protected:
    void Update() override;

private:
    bx::Button* ModeButton(GameMode mode) const;
    bx::GameObject* rewardBox_ = nullptr;
    bx::GameObject* fighterReward_ = nullptr;  // the tournament's reward fighter, when it can be won
    bx::TextWidget* fighterRewardText_ = nullptr;
    TranslatedText* keysHint_ = nullptr;  // the keys line at the bottom
    bool twoPlayers_ = false;
    void ShowKeysHint(bool difficulty);
};
