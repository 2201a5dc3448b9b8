#pragma once
// A question with yes and no. Either button hides the dialog first, then runs its action.
#include "ui/BaseDialog.h"

namespace bx {
class TextWidget;
}

class YesNoDialog : public BaseDialog {
public:
    bx::TextWidget* msg = nullptr;
    DialogAction OnYesButton;
    DialogAction OnNoButton;

    // Takes YesNoDialogParams.
    void Setup(const DialogParams* dialogParams) override;
    void OnYes();
    void OnNo();

    // Fields: those of BaseDialog, msg, yesButton, noButton (child paths).
    void ReadFields(bx::FieldReader& fields) override;

protected:
    void Awake() override;

private:
    void Answer(const DialogAction& action);
    std::string msgPath_, yesPath_, noPath_;
};
