#include "ui/TwoButtonDialog.h"

#include <utility>

#include "platform/templates/FieldReader.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextWidget.h"
#include "ui/DialogManager.h"
#include "ui/MenuSound.h"

void TwoButtonDialog::ReadFields(bx::FieldReader& fields) {
    BaseDialog::ReadFields(fields);
    fields.Read("msg", msgPath_);
    fields.Read("yesButton", yesPath_);
    fields.Read("noButton", noPath_);
}

void TwoButtonDialog::Awake() {
    BaseDialog::Awake();
    bx::GameObject& root = gameObject();
    msg = parts.Find<bx::TextWidget>(root, msgPath_, "msg", "TextWidget");
    Wire(parts.Find<bx::Button>(root, yesPath_, "yesButton", "Button"), [this] { OnYes(); });
    Wire(parts.Find<bx::Button>(root, noPath_, "noButton", "Button"), [this] { OnNo(); });
}

void TwoButtonDialog::Ask(const std::string& message, DialogAction onYes, DialogAction onNo) {
    if (msg) msg->SetText(message);
    OnYesButton = std::move(onYes);
    OnNoButton = std::move(onNo);
}

void TwoButtonDialog::Answer(const DialogAction& action) {
    PlayMenuSound("CLICK");
    DialogAction run = action;  // hiding may hand this instance to the next showing
    // This dialog, not whichever is on top: an answer from below one logs instead of closing it.
    DialogManager::Hide(this);
    if (run) run();
}

void TwoButtonDialog::OnYes() {
    Answer(OnYesButton);
}

void TwoButtonDialog::OnNo() {
    Answer(OnNoButton);
}
