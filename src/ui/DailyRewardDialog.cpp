/*
 * Shows the daily reward track as a row of slots and pays out the current step. Awake collects the
 * parts of each slot into parallel vectors, Setup makes the claim available again, and UpdateUI
 * paints the slots from DailyRewardManager's config and next step. OnClaim takes the reward first,
 * then hides the dialog and announces what was received.
 */
#include "ui/DailyRewardDialog.h"

#include "data/DailyRewardManager.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/templates/FieldReader.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextWidget.h"
#include "services/LanguageManager.h"
#include "ui/DialogManager.h"
#include "ui/DialogParams.h"
#include "ui/MenuSound.h"

namespace {

// A step without its own picture shows its currency's colour on the slot's icon shape.
bx::Color RewardColor(DailyRewardType type) {
    // Skin has no currency colour and falls through to white, which leaves the icon untinted.
    switch (type) {
        case DailyRewardType::Diamond:
            return {0.35f, 0.85f, 1.0f, 1};
        case DailyRewardType::Zeni:
            return {1.0f, 0.78f, 0.2f, 1};
        case DailyRewardType::Skin:
            break;
    }
    return bx::Color::White();
}

// For 50 diamonds the second line is "50", the translated word for diamond and "!!". A skin has a
// fixed line, and its Amount is not shown.
std::string ClaimedMessage(const DailyRewardConfigData& step) {
    const std::string claimed = Text("DIALOG_DAILY_CLAIMED");
    switch (step.Reward) {
        case DailyRewardType::Diamond:
            return claimed + " \n" + std::to_string(step.Amount) + " " + Text("DIAMOND") + "!!";
        case DailyRewardType::Zeni:
            return claimed + " \n" + std::to_string(step.Amount) + " " + Text("ZENI") + "!!";
        case DailyRewardType::Skin:
            break;
    }
    return claimed + " \nPerfect Sarn!!";
}

}  // namespace

// Reads the paths that Awake uses to find the button and the slots, so it has to run before Awake.
void DailyRewardDialog::ReadFields(bx::FieldReader& fields) {
    BaseDialog::ReadFields(fields);
    fields.Read("ClaimButton", claimPath_);
    fields.Read("Slots", slotsPath_);
    fields.Read("ActiveText", ActiveText);
}

void DailyRewardDialog::Awake() {
    BaseDialog::Awake();
    bx::GameObject& root = gameObject();
    ClaimButton = parts.Find<bx::Button>(root, claimPath_, "ClaimButton", "Button");
    Wire(ClaimButton, [this] { OnClaim(); });
    bx::GameObject* slots = parts.FindObject(root, slotsPath_, "Slots");
    // Without the slots object the vectors stay empty, and UpdateUI has nothing to loop over.
    if (!slots) return;
    // Every slot adds one entry to each vector, null where a part is absent, so that one index
    // means the same slot in all of them. UpdateUI relies on this and checks each entry for null.
    for (bx::GameObject* slot : slots->children()) {
        auto* day = parts.Find<bx::TextWidget>(*slot, "DayText", "DayText", "TextWidget", false);
        DayText.push_back(day);
        // The template's colour is kept because UpdateUI overwrites it on today's slot and must
        // restore it once the day has moved on.
        dayColors_.push_back(day ? day->style().color : bx::Color::White());
        ClaimedObj.push_back(parts.FindObject(*slot, "ClaimedObj", "ClaimedObj", false));
        RewardAmountText.push_back(
            parts.Find<bx::TextWidget>(*slot, "RewardAmountText", "RewardAmountText", "TextWidget", false));
        iconReward.push_back(parts.Find<bx::Image>(*slot, "Icon", "Icon", "Image", false));
        activeFx.push_back(parts.FindObject(*slot, "ActiveFX", "ActiveFX", false));
    }
}

void DailyRewardDialog::Setup(const DialogParams* /*dialogParams*/) {
    // Undoes what OnClaim left behind, so that the same dialog instance can be used for another
    // claim.
    claimed_ = false;
    if (ClaimButton) ClaimButton->SetInteractable(true);
    UpdateUI();
}

void DailyRewardDialog::UpdateUI() {
    const DailyRewardManager& track = DailyRewardManager::I();
    const auto& steps = track.Config.Record;
    // Counted from 0. With a value of 2, slots 0 and 1 are marked claimed, slot 2 (labelled 3) is
    // highlighted, and later slots stay plain.
    const int today = track.NextStep();
    for (size_t i = 0; i < DayText.size(); ++i) {
        const int slot = static_cast<int>(i);
        // There may be more slots than configured steps; the extra ones get an empty amount and
        // their icon is left alone.
        const bool hasStep = i < steps.size();
        if (bx::TextWidget* label = DayText[i]) {
            label->SetText(Text("DAILY_DAY") + " " + std::to_string(slot + 1));
            bx::TextStyle style = label->style();
            style.color = slot == today ? ActiveText : dayColors_[i];
            label->SetStyle(style);
        }
        if (ClaimedObj[i]) ClaimedObj[i]->SetActive(slot < today);
        if (RewardAmountText[i]) {
            RewardAmountText[i]->SetText(hasStep ? "x" + std::to_string(steps[i].Amount) : "");
            // Replaces the "x" amount just written, as a skin isn't counted.
            if (hasStep && steps[i].Reward == DailyRewardType::Skin) RewardAmountText[i]->SetText("SARN");
        }
        if (bx::Image* icon = iconReward[i]; icon && hasStep) {
            if (!steps[i].Icon.empty()) {
                icon->SetSprite(steps[i].Icon);
                // Clears the currency tint that an earlier update may have put on this icon.
                icon->color = bx::Color::White();
            } else {
                icon->color = RewardColor(steps[i].Reward);
                // Zeni are coins; Diamonds keep the slot's square.
                if (steps[i].Reward == DailyRewardType::Zeni) icon->shape = bx::UiShape::Ellipse;
            }
        }
        if (bx::GameObject* fx = activeFx[i]) {
            // The pulse loops forever, so it is killed before each repaint; otherwise every update
            // would stack another on top. The scale is then reset because a killed tween can stop
            // midway.
            world().tweens().KillAll(fx);
            fx->SetActive(slot == today);
            fx->SetLocalScale({1, 1, 1});
            if (slot == today) {
                world()
                    .tweens()
                    .Scale(fx, {1.15f, 1.15f, 1}, 0.5f)
                    .SetLoops(-1, bx::LoopType::Yoyo)
                    .SetUnscaled();
            }
        }
    }
}

void DailyRewardDialog::OnClaim() {
    PlayMenuSound("CLICK");
    // A second press while the dialog is leaving still clicks but can't claim again.
    if (claimed_) return;
    claimed_ = true;
    if (ClaimButton) ClaimButton->SetInteractable(false);
    // Paid before the dialog leaves, so a press is never lost to the departure.
    const auto step = DailyRewardManager::I().ClaimReward();
    // The step is captured by value because the callback may run after OnClaim has returned.
    DialogManager::HideAndRun(this, [step] {
        // No step means nothing was paid, so the dialog closes without a message.
        if (!step) return;
        MessageDialogParams params;
        params.msg = ClaimedMessage(*step);
        DialogManager::Show(DialogIndex::MessageDialog, &params);
    });
}
