/*
 * Offers a gift beside a running countdown. Setup resets the state of the showing and draws it;
 * Update then calls Refresh, which touches the widgets only when the whole seconds change and
 * takes OK away at zero, so that claiming is the only way left. A claim sets claimed_, which stops
 * the refreshes and leaves later presses of either button with nothing but their sound. The
 * claim's result travels in a callback handed to HideAndRun, which runs the caller's action and
 * then shows a message.
 */
#include "ui/NoelGiftDialog.h"

#include <cmath>

#include "data/LuckySpin.h"
#include "platform/core/GameObject.h"
#include "platform/templates/FieldReader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextWidget.h"
#include "services/LanguageManager.h"
#include "services/NoelGiftManager.h"
#include "ui/DialogManager.h"
#include "ui/MenuSound.h"

void NoelGiftDialog::ReadFields(bx::FieldReader& fields) {
    BaseDialog::ReadFields(fields);
    fields.Read("portrait", portraitPath_);
    fields.Read("msg", msgPath_);
    fields.Read("timeText", timePath_);
    fields.Read("okButton", okPath_);
    fields.Read("claimButton", claimPath_);
}

void NoelGiftDialog::Awake() {
    BaseDialog::Awake();
    bx::GameObject& root = gameObject();
    if (!portraitPath_.empty()) portrait = parts.Find<bx::Image>(root, portraitPath_, "portrait", "Image");
    msg = parts.Find<bx::TextWidget>(root, msgPath_, "msg", "TextWidget");
    timeText = parts.Find<bx::TextWidget>(root, timePath_, "timeText", "TextWidget");
    okButton = parts.Find<bx::Button>(root, okPath_, "okButton", "Button");
    claimButton = parts.Find<bx::Button>(root, claimPath_, "claimButton", "Button");
    Wire(okButton, [this] { OnOK(); });
    Wire(claimButton, [this] { OnClaim(); });
    // The authored x has to be kept here, because Refresh overwrites it with 0 while OK is hidden
    // and needs it to put the button back.
    if (claimButton)
        if (auto* rect = claimButton->gameObject().GetComponent<bx::RectTransform>())
            claimX_ = rect->anchoredPosition.x;
}

void NoelGiftDialog::Setup(const DialogParams* dialogParams) {
    claimed_ = false;
    fighterName_.clear();
    onClaimed_ = nullptr;
    if (dialogParams) {
        if (const auto* params = ParamsAs<NoelGiftDialogParams>(dialogParams, "NoelGiftDialogParams")) {
            fighterName_ = params->fighterName;
            onClaimed_ = params->OnClaimed;
            if (portrait && !params->portrait.empty()) portrait->SetSprite(params->portrait);
        }
    }
    if (msg) msg->SetText(FillPlaceholders(Text("NOEL_GIFT_BODY"), {fighterName_}));
    if (claimButton) claimButton->SetInteractable(true);
    // Refresh never computes a value below 0, so -1 forces a full draw even if the last showing
    // ended on the same second.
    shownSeconds_ = -1;
    Refresh();
}

void NoelGiftDialog::Refresh() {
    const double left = NoelGiftManager::I().GetRemainTime();
    // Fractions are cut off: 59.9 gives 59, while 0.4 and anything negative give 0, so OK already
    // disappears during the last second.
    const long long whole = left > 0 ? static_cast<long long>(std::trunc(left)) : 0;
    if (whole == shownSeconds_) return;
    shownSeconds_ = whole;
    const bool canClose = whole > 0;
    if (timeText)
        timeText->SetText(canClose ? FillPlaceholders(Text("NOEL_GIFT_TIME"), {casino::FormatCountdown(left)})
                                   : Text("NOEL_GIFT_TIME_UP"));
    if (okButton) okButton->gameObject().SetActive(canClose);
    // Alone, the claim button stands in the middle.
    if (claimButton)
        if (auto* rect = claimButton->gameObject().GetComponent<bx::RectTransform>())
            rect->anchoredPosition.x = canClose ? claimX_ : 0;
}

void NoelGiftDialog::Update() {
    // The countdown runs on while the dialog is open; only a new whole second changes the screen.
    if (!claimed_) Refresh();
}

void NoelGiftDialog::OnOK() {
    PlayMenuSound("CLICK");
    if (claimed_) return;
    DialogManager::Hide(this);
}

void NoelGiftDialog::OnBack() {
    // The way out without claiming is OK's: none once OK is gone.
    if (okButton && okButton->gameObject().activeSelf()) OnOK();
}

void NoelGiftDialog::OnClaim() {
    PlayMenuSound("CLICK");
    if (claimed_) return;
    // Set before the gift is requested and the dialog starts to leave, so neither a second claim
    // nor OK can act from here on.
    claimed_ = true;
    if (claimButton) claimButton->SetInteractable(false);
    // Given before the dialog leaves, so a press is never lost to the departure.
    const bool unlocked = NoelGiftManager::I().ClaimGift();
    // The callback holds copies and not this, so it does not depend on members that the next Setup
    // clears. If nothing was unlocked, the dialog just closes: no action and no message.
    DialogManager::HideAndRun(this, [unlocked, name = fighterName_, done = onClaimed_] {
        if (!unlocked) return;
        if (done) done();
        MessageDialogParams params;
        params.msg = FillPlaceholders(Text("NOEL_GIFT_CLAIMED"), {name});
        DialogManager::Show(DialogIndex::MessageDialog, &params);
    });
}
