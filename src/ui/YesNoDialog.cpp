#include "ui/YesNoDialog.h"

#include "platform/templates/FieldReader.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextWidget.h"
#include "ui/DialogManager.h"
#include "ui/MenuSound.h"

void YesNoDialog::ReadFields(bx::FieldReader& fields) {
    BaseDialog::ReadFields(fields);
    fields.Read("msg", msgPath_);
    fields.Read("yesButton", yesPath_);
    fields.Read("noButton", noPath_);
}

void YesNoDialog::Awake() {
    BaseDialog::Awake();
    bx::GameObject& root = gameObject();
    msg = parts.Find<bx::TextWidget>(root, msgPath_, "msg", "TextWidget");
    Wire(parts.Find<bx::Button>(root, yesPath_, "yesButton", "Button"), [this] { OnYes(); });
    Wire(parts.Find<bx::Button>(root, noPath_, "noButton", "Button"), [this] { OnNo(); });
}

void YesNoDialog::Setup(const DialogParams* dialogParams) {
    OnYesButton = OnNoButton = nullptr;
    const auto* params = ParamsAs<YesNoDialogParams>(dialogParams, "YesNoDialogParams");
    if (!params) return;
    if (msg) msg->SetText(params->msg);
    OnYesButton = params->OnYesOption;
    OnNoButton = params->OnNoOption;
}

void YesNoDialog::Answer(const DialogAction& action) {
    PlayMenuSound("CLICK");
    DialogAction run = action;  // hiding may hand this instance to the next showing
    DialogManager::Hide();
    if (run) run();
}

void YesNoDialog::OnYes() {
    Answer(OnYesButton);
}

void YesNoDialog::OnNo() {
    Answer(OnNoButton);
}
