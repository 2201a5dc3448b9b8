/*
 * Fills a one-button message from the parameters of each showing; when the button is pressed it
 * copies the action, hides the dialog and runs the copy.
 */
#include "ui/MessageDialog.h"

#include "platform/templates/FieldReader.h"
#include "platform/ui/TextWidget.h"
#include "ui/DialogManager.h"
#include "ui/MenuSound.h"

void MessageDialog::ReadFields(bx::FieldReader& fields) {
    BaseDialog::ReadFields(fields);
    fields.Read("msg", msgPath_);
}

void MessageDialog::Awake() {
    BaseDialog::Awake();
    msg = parts.Find<bx::TextWidget>(gameObject(), msgPath_, "msg", "TextWidget");
}

void MessageDialog::Setup(const DialogParams* dialogParams) {
    // Cleared before the parameters are checked, so a showing without usable ones cannot run the
    // action of an earlier showing.
    OnButtonOK = nullptr;
    const auto* params = ParamsAs<MessageDialogParams>(dialogParams, "MessageDialogParams");
    if (!params) return;
    if (msg) msg->SetText(params->msg);
    OnButtonOK = params->OnButtonOK;
}

void MessageDialog::OnBack() {
    PlayMenuSound("CLICK");
    DialogAction action = OnButtonOK;  // hiding may hand this instance to the next showing
    DialogManager::Hide(this);
    if (action) action();
}
