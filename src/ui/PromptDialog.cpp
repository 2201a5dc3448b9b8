#include "ui/PromptDialog.h"

#include "platform/templates/FieldReader.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextWidget.h"
#include "ui/DialogManager.h"
#include "ui/MenuSound.h"

void PromptDialog::ReadFields(bx::FieldReader& fields) {
    BaseDialog::ReadFields(fields);
    fields.Read("title", titlePath_);
    fields.Read("msg", msgPath_);
    fields.Read("yesButton", yesPath_);
    fields.Read("noButton", noPath_);
    fields.Read("yesLabel", yesLabelPath_);
    fields.Read("noLabel", noLabelPath_);
}

void PromptDialog::Awake() {
    BaseDialog::Awake();
    bx::GameObject& root = gameObject();
    title = parts.Find<bx::TextWidget>(root, titlePath_, "title", "TextWidget");
    msg = parts.Find<bx::TextWidget>(root, msgPath_, "msg", "TextWidget");
    yesLabel = parts.Find<bx::TextWidget>(root, yesLabelPath_, "yesLabel", "TextWidget");
    noLabel = parts.Find<bx::TextWidget>(root, noLabelPath_, "noLabel", "TextWidget");
    Wire(parts.Find<bx::Button>(root, yesPath_, "yesButton", "Button"), [this] { OnYes(); });
    Wire(parts.Find<bx::Button>(root, noPath_, "noButton", "Button"), [this] { OnNo(); });
}

void PromptDialog::Setup(const DialogParams* dialogParams) {
    OnYesButton = OnNoButton = nullptr;
    const auto* params = ParamsAs<PromptDialogParams>(dialogParams, "PromptDialogParams");
    if (!params) return;
    if (title) title->SetText(params->title);
    if (msg) msg->SetText(params->msg);
    if (yesLabel && !params->yesLabel.empty()) yesLabel->SetText(params->yesLabel);
    if (noLabel && !params->noLabel.empty()) noLabel->SetText(params->noLabel);
    OnYesButton = params->OnYes;
    OnNoButton = params->OnNo;
}

void PromptDialog::Answer(const DialogAction& action) {
    PlayMenuSound("CLICK");
    DialogAction run = action;  // hiding may hand this instance to the next showing
    DialogManager::Hide(this);
    if (run) run();
}

void PromptDialog::OnYes() {
    Answer(OnYesButton);
}

void PromptDialog::OnNo() {
    Answer(OnNoButton);
}
