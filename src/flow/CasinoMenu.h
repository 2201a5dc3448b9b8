#pragma once
// The lucky spin ("Prefabs/UI/CasinoMenu", Menu layer): a wheel of eight prizes, drawn by the
// renderer, turned free once every 15 minutes, for Zeni while that cools down, or for an ad;
// after a Zeni or Diamond prize an ad may double it. The prize is decided and saved when the
// spin starts (data/LuckySpin); the wheel only shows it, and a prize left waiting (the game was
// closed mid-spin) is paid when the menu opens again.
#include <array>
#include <string>

#include "data/LuckySpin.h"
#include "ui/BaseUIMenu.h"

namespace bx {
class Button;
class GameObject;
class Image;
class TextWidget;
}  // namespace bx
class IRewardedAds;

class CasinoMenu : public BaseUIMenu {
public:
    static constexpr const char* kIdentifier = "CasinoMenu";
    static constexpr float kSpinSeconds = 5.5f;
    static constexpr float kPrizeDelay = 0.5f;  // after the wheel stops
    static constexpr float kWheelSize = 470;    // canvas units

    // One prize slot on the wheel.
    struct Reward {
        bx::GameObject* root = nullptr;
        bx::Image* image = nullptr;
        bx::TextWidget* text = nullptr;
    };

    bx::TextWidget* ZeniText = nullptr;
    bx::TextWidget* DiamondText = nullptr;
    bx::Button* FreeButton = nullptr;
    bx::Button* AdsButton = nullptr;
    bx::Button* BackButton = nullptr;
    bx::TextWidget* CooldownText = nullptr;
    bx::TextWidget* PriceText = nullptr;
    bx::TextWidget* FreeText = nullptr;
    bx::TextWidget* NextFreeText = nullptr;  // "Next free spin", over the countdown only
    bx::GameObject* RotateGroup = nullptr;
    std::array<Reward, casino::kSlots> Rewards{};
    std::array<bx::Image*, casino::kSlots> wedges{};
    IRewardedAds* ads = nullptr;  // the game's (RewardedAds(), asked each time) unless set

    bool mIsSpinning = false;  // a spin or its prize is in progress: buttons and back are ignored

    void Preload() override;
    void Init(const UIParams* initParams) override;
    void UpdateUI() override;
    void OnBack() override;

    void FreeSpin();
    void AdsSpin();

    // The wheel's angle in degrees, counter-clockwise; slot k sits 45 k degrees clockwise of
    // the top, so the pointer at the top points at slot k when the angle is 45 k.
    float wheelAngle() const { return angle_; }
    // The slot under the pointer now.
    int SlotUnderPointer() const;
    bool rotating() const { return rotating_; }

protected:
    void Update() override;

private:
    IRewardedAds& Ads() const;
    void SetupSpiner();
    void PlaceWheel();
    void StartCountdown();
    void ShowCountdown();
    // Turns the wheel to the waiting prize's slot (spun: the full turns; else at once), then pays.
    void RequestSpin(bool spun);
    void OfferDouble();
    void GetCasinoReward(int multiplier);
    void ShowPrizeMessage();
    double FreeWait() const;

    float angle_ = 0, from_ = 0, to_ = 0, time_ = 0;
    int ease_ = 0;
    bool rotating_ = false;
    float prizeIn_ = -1;  // seconds to the prize routine; negative: none due
    bool counting_ = false;
    float tick_ = 0;  // real seconds to the next countdown step
    bool adsReady_ = false;
    // The prize's message, shown once no other dialog is up (a cut-short ad's notice comes first).
    std::string prizeMessage_;
};
