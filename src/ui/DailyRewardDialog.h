#pragma once
// The daily login reward: the whole track, one slot per day, with the steps claimed marked and
// today's step highlighted; its one button claims today's step (there is no way to decline).
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "ui/BaseDialog.h"

namespace bx {
class Image;
class TextWidget;
}  // namespace bx

class DailyRewardDialog : public BaseDialog {
public:
    bx::Button* ClaimButton = nullptr;
    // Per slot i (children of the slots container, in order); a slot may lack any of its parts.
    std::vector<bx::TextWidget*> DayText;
    std::vector<bx::GameObject*> ClaimedObj;
    std::vector<bx::TextWidget*> RewardAmountText;
    std::vector<bx::Image*> iconReward;
    std::vector<bx::GameObject*> activeFx;    // the looping mark over today's icon
    bx::Color ActiveText{1, 0.85f, 0.2f, 1};  // the colour of today's label

    void Setup(const DialogParams* dialogParams) override;
    void UpdateUI();
    void OnClaim();
    // No way to decline: Escape and B do nothing while the reward waits.
    void OnBack() override {}

    // Fields: those of BaseDialog, ClaimButton, Slots (child paths; each child of Slots holds
    // DayText, ClaimedObj, RewardAmountText, Icon and ActiveFX), ActiveText (colour).
    void ReadFields(bx::FieldReader& fields) override;

protected:
    void Awake() override;

private:
    std::string claimPath_, slotsPath_;
    std::vector<bx::Color> dayColors_;  // each label's own colour, for the days not highlighted
    bool claimed_ = false;              // this showing has claimed (a second press does nothing)
};
