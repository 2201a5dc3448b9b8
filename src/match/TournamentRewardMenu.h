#pragma once
// The tournament's screen after a lost match ("Prefabs/UI/TournamentRewardMenu", Menu layer):
// the round and the outcome, one revival (a rewarded advertisement or 5 Diamonds) while the
// fighter has not been revived in this match, and the way back to the bracket, which records the
// match in the tournament.
#include <string>

#include "ui/BaseUIMenu.h"

namespace bx {
class Button;
class GameObject;
class TextWidget;
}  // namespace bx

class TournamentRewardMenu : public BaseUIMenu {
public:
    static constexpr const char* kIdentifier = "TournamentRewardMenu";
    static constexpr int kRebornDiamondPrice = 5;
    static constexpr float kRebornDiamondHp = 0.25f;
    static constexpr float kRebornAdsHp = 0.2f;
    static constexpr int kMissionRebornAds = 4;

    // ---- Fields, in the order the screen is described --------------------------------------------
    bx::TextWidget* RoundText = nullptr;
    bx::TextWidget* TitleText = nullptr;
    bx::Button* MainMenuButton = nullptr;
    bx::Button* RebornAdsButton = nullptr;
    bx::Button* RebornDiamondButton = nullptr;
    bx::Button* RebornDiamondButton2 = nullptr;
    bx::GameObject* Full_REBORN = nullptr;
    bx::GameObject* Half_REBORN = nullptr;

    void Preload() override;
    void Init(const UIParams* initParams) override;
    // Records the match in the tournament and returns to the bracket (once per showing).
    void BackToTournament();
    void OnRebornAds();
    void OnRebornDiamond();
    void OnBack() override { BackToTournament(); }

private:
    bool leaving_ = false;
    // Labels set in the current language each time the screen is shown.
    bx::TextWidget* continueText_ = nullptr;
    bx::TextWidget* rebornAdsText_ = nullptr;
    bx::TextWidget* rebornDiamondText_ = nullptr;
    bx::TextWidget* rebornDiamond2Text_ = nullptr;
    bx::TextWidget* offerText_ = nullptr;
    bx::TextWidget* offer2Text_ = nullptr;
};
