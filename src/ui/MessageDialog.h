#pragma once
// A message with one button. The dialog is hidden before its action runs, as every dialog does:
// an action that shows another dialog must not have that new dialog closed in its place.
#include "ui/BaseDialog.h"

namespace bx {
class TextWidget;
}

class MessageDialog : public BaseDialog {
public:
    bx::TextWidget* msg = nullptr;
    DialogAction OnButtonOK;

    // Takes MessageDialogParams.
    void Setup(const DialogParams* dialogParams) override;
    // Sound CLICK, hides this dialog, then runs the action if set.
    void OnBack() override;

    // Fields: those of BaseDialog, msg (child path to the text).
    void ReadFields(bx::FieldReader& fields) override;

protected:
    void Awake() override;

private:
    std::string msgPath_;
};
