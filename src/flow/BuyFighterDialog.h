#pragma once
// The unlock dialog the fighter screen opens for a locked fighter ("Prefabs/UI/BuyFighterDialog"):
// the fighter, its price in Zeni or Diamonds or its ad progress, a buy button and a watch button.
// Buying and counting ads follow the collection's rules (data/FighterCollection).
#include "ui/BaseDialog.h"

namespace bx {
class Button;
class Image;
class TextWidget;
}  // namespace bx
class IRewardedAds;

struct BuyFighterDialogParams : DialogParams {
    int FighterIndex = -1;  // index in the fighter table
};

class BuyFighterDialog : public BaseDialog {
public:
    bx::Image* portrait = nullptr;
    bx::TextWidget* nameText = nullptr;
    bx::TextWidget* priceText = nullptr;
    bx::TextWidget* adsText = nullptr;
    bx::Image* coinIcon = nullptr;
    bx::Image* diamondIcon = nullptr;
    bx::Button* buyButton = nullptr;
    int FighterIndex = -1;
    IRewardedAds* ads = nullptr;  // the game's (RewardedAds(), asked each time) unless set

    // Takes BuyFighterDialogParams; an index outside the table shows nothing to buy.
    void Setup(const DialogParams* dialogParams) override;
    // Pays and unlocks a Zeni or Diamond fighter the balance covers; offers the ad for an ad fighter.
    void OnBuyFighter();
    // The ad towards the fighter: the daily limit, an ad ready, watched to the end.
    static void OnAdsButtonClick(int fighterIndex, IRewardedAds& ads);
    // Click sound, then hides the dialog.
    void OnOK();

protected:
    void Awake() override;
};
