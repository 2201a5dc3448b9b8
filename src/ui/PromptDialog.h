#pragma once
// A question with a title and labelled buttons: the update offer ("UpdateDialog") and the rating
// request ("RatingDialog") are two templates of it. Either button plays the click sound, hides
// the dialog, then runs its action.
#include <string>

#include "ui/TwoButtonDialog.h"

struct PromptDialogParams : DialogParams {
    std::string title;
    std::string msg;
    std::string yesLabel;  // empty keeps the template's
    std::string noLabel;
    DialogAction OnYes;
    DialogAction OnNo;
};

class PromptDialog : public TwoButtonDialog {
public:
    bx::TextWidget* title = nullptr;
    bx::TextWidget* yesLabel = nullptr;
    bx::TextWidget* noLabel = nullptr;

    // Takes PromptDialogParams.
    void Setup(const DialogParams* dialogParams) override;

    // Fields: those of TwoButtonDialog, title, yesLabel, noLabel (child paths).
    void ReadFields(bx::FieldReader& fields) override;

protected:
    void Awake() override;

private:
    std::string titlePath_, yesLabelPath_, noLabelPath_;
};
