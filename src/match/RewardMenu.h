#pragma once
// The results screen ("Prefabs/UI/RewardMenu", a menu of the Menu layer) pushed over the battle
// when a fight outside the tournament ends: the outcome, the Zeni earned, Claim (paid into the
// profile once, optionally doubled by a rewarded advertisement), the revival offer after a defeat
// while revivals remain, and the way back to the menus. Each fight end counts the mode's daily
// mission once, however often the fighter is revived and falls again.
#include <string>

#include "ui/BaseUIMenu.h"
#include "ui/UIParts.h"

namespace bx {
class Button;
class GameObject;
class Image;
class TextWidget;
}  // namespace bx

class RewardMenu : public BaseUIMenu {
public:
    static constexpr const char* kIdentifier = "RewardMenu";
    static constexpr int kRebornDiamondPrice = 5;
    static constexpr float kRebornDiamondHp = 0.25f;
    static constexpr float kRebornAdsHp = 0.2f;
    static constexpr int kPerfectWinBonus = 5;
    static constexpr float kDoubledWait = 2;  // seconds the doubled reward shows before leaving
    // Daily mission ids.
    static constexpr int kMissionVersus = 1, kMissionArcade = 2, kMissionSurvival = 3, kMissionRebornAds = 4;

    // ---- Fields, in the order the results screen is described -----------------------------------
    bx::TextWidget* TitleText = nullptr;
    bx::TextWidget* ZenieText = nullptr;
    bx::TextWidget* DiamondText = nullptr;
    bx::TextWidget* RewardAmountText = nullptr;
    bx::TextWidget* BonusAmountText = nullptr;
    bx::Button* MainMenuButton = nullptr;
    bx::Button* RebornAdsButton = nullptr;
    bx::Button* RebornDiamondButton = nullptr;
    bx::Button* RebornDiamondButton2 = nullptr;
    bx::Button* ClaimButton = nullptr;
    bx::GameObject* Full_REBORN = nullptr;
    bx::GameObject* Half_REBORN = nullptr;
    int mRewardAmount = 0;
    int mRewardBonus = 0;
    bx::GameObject* X2Obj = nullptr;

    void Preload() override;
    void Init(const UIParams* initParams) override;
    void OnMainMenu();
    void OnRebornAds();
    void OnRebornDiamond();
    void OnClaim();
    void OnReplay();
    void NextMenu(float seconds);
    void OnAdsRefresh(bool ready);

    // Zeni paid by this showing (0 until claimed); whether leaving is under way.
    int paid() const { return paid_; }
    bool leaving() const { return leaving_; }

    // Fields: layer and the child paths of the parts above.
    void ReadFields(bx::FieldReader& fields) override;

protected:
    void Update() override;

private:
    void Pay(int factor);
    void Leave();
    void ShowRewardLabels(bool doubled);
    void CountDailyMission();
    void OfferTrialFighter();
    static std::string Localized(const char* key);

    UIParts parts_;
    std::string titlePath_, zeniePath_, diamondPath_, rewardPath_, bonusPath_, mainMenuPath_, rebornAdsPath_,
        rebornDiamondPath_, rebornDiamond2Path_, claimPath_, fullPath_, halfPath_, x2Path_;
    bool claimed_ = false;  // Claim ran for this fight end: a second click or dialog does nothing
    int paid_ = 0;
    bool leaving_ = false;
    float leaveIn_ = -1;     // seconds until NextMenu leaves; negative: not waiting
    bool adsReady_ = false;  // what the revival button last showed
};
