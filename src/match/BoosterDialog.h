#pragma once
// The booster choice before a match ("Prefabs/UI/BoosterDialog", dialog BoosterDialog): a row per
// booster (POWER, HP, KI) with its charges and what pressing it does. A booster with a charge is
// selected for the match (not undone here); one without offers a rewarded advertisement worth
// BOOST_BONUS_TIME charges. Continue spends one charge per selected booster, sets the game
// manager's flags and starts the match; back spends nothing. The rows are built in code when
// the dialog is created.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "data/Boosters.h"
#include "ui/BaseDialog.h"

namespace bx {
class Button;
class Image;
class TextWidget;
}  // namespace bx
class IRewardedAds;

class BoosterDialog : public BaseDialog {
public:
    // ---- Fields, in the order the booster dialog is described -----------------------------------
    std::array<bx::TextWidget*, kBoosterCount> BoosterRemainText{};  // charges left
    std::array<bx::TextWidget*, kBoosterCount> BoosterUseText{};     // what pressing does
    std::array<bx::Image*, kBoosterCount> BoosterImage{};            // grey unless selected
    BoosterChoice choice;                                            // mUsed: selected for the match

    std::array<bx::Button*, kBoosterCount> BoosterButton{};
    bx::Button* NextButton = nullptr;
    IRewardedAds* ads = nullptr;  // the game's (RewardedAds()) unless set

    // Clears the selection and refreshes.
    void Setup(const DialogParams* dialogParams) override;
    // The button of a booster (index 0 POWER, 1 HP, 2 KI).
    void AdsBoost(int boostType);
    // Continue: spends the selected boosters' charges (none in training) and starts the match.
    void OnNext();
    // Sound CLICK and closes the dialog; nothing is spent.
    void OnBack() override;
    void UpdateUI();

    // The text of a key in the current language.
    static std::string Localized(const char* key);

protected:
    void Awake() override;

private:
    void OfferAdvertisement(BoosterType type);
    std::vector<std::pair<bx::TextWidget*, const char*>> labels_;  // fixed labels and their keys
};
