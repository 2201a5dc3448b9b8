#pragma once
// A prompt with a title, a message and two labelled buttons: the update offer ("UpdateDialog") and
// the rating request ("RatingDialog") are two templates of it. Either button plays the click
// sound, hides the dialog, then runs its action.
#include <string>

#include "ui/BaseDialog.h"

namespace bx {
class TextWidget;
}

struct PromptDialogParams : DialogParams {
    std::string title;
    std::string msg;
    std::string yesLabel;  // empty keeps the template's
    std::string noLabel;
    DialogAction OnYes;
    DialogAction OnNo;
};

class PromptDialog : public BaseDialog {
public:
    bx::TextWidget* title = nullptr;
    bx::TextWidget* msg = nullptr;
    bx::TextWidget* yesLabel = nullptr;
    bx::TextWidget* noLabel = nullptr;
    DialogAction OnYesButton;
    DialogAction OnNoButton;

    // Takes PromptDialogParams.
    void Setup(const DialogParams* dialogParams) override;
    void OnYes();
    void OnNo();

    // Fields: those of BaseDialog, title, msg, yesButton, noButton, yesLabel, noLabel (child paths).
    void ReadFields(bx::FieldReader& fields) override;

protected:
    void Awake() override;

private:
    void Answer(const DialogAction& action);
    std::string titlePath_, msgPath_, yesPath_, noPath_, yesLabelPath_, noLabelPath_;
};
