/*
 * Adds a title and button labels to TwoButtonDialog: its own three texts are found and filled
 * here, while the message and both actions go to the base through Ask.
 */
#include "ui/PromptDialog.h"

#include "platform/templates/FieldReader.h"
#include "platform/ui/TextWidget.h"

void PromptDialog::ReadFields(bx::FieldReader& fields) {
    TwoButtonDialog::ReadFields(fields);
    fields.Read("title", titlePath_);
    fields.Read("yesLabel", yesLabelPath_);
    fields.Read("noLabel", noLabelPath_);
}

void PromptDialog::Awake() {
    TwoButtonDialog::Awake();
    bx::GameObject& root = gameObject();
    title = parts.Find<bx::TextWidget>(root, titlePath_, "title", "TextWidget");
    yesLabel = parts.Find<bx::TextWidget>(root, yesLabelPath_, "yesLabel", "TextWidget");
    noLabel = parts.Find<bx::TextWidget>(root, noLabelPath_, "noLabel", "TextWidget");
}

void PromptDialog::Setup(const DialogParams* dialogParams) {
    ClearAnswers();
    const auto* params = ParamsAs<PromptDialogParams>(dialogParams, "PromptDialogParams");
    // Without usable parameters the title and labels stay as they are and Ask is not reached, so
    // this showing sets no new question.
    if (!params) return;
    if (title) title->SetText(params->title);
    if (yesLabel && !params->yesLabel.empty()) yesLabel->SetText(params->yesLabel);
    if (noLabel && !params->noLabel.empty()) noLabel->SetText(params->noLabel);
    Ask(params->msg, params->OnYes, params->OnNo);
}
