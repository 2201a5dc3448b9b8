#pragma once
// The shape a question dialog shares: a message and two buttons, yes and no. Either button plays
// the click sound, hides this dialog, then runs its action (so an action that shows another
// dialog shows it on top of what remains). The yes/no question and the titled prompt build on it.
#include <string>

#include "ui/BaseDialog.h"

namespace bx {
class TextWidget;
}

class TwoButtonDialog : public BaseDialog {
public:
    bx::TextWidget* msg = nullptr;
    DialogAction OnYesButton;
    DialogAction OnNoButton;

    void OnYes();
    void OnNo();

    // Fields: those of BaseDialog, msg, yesButton, noButton (child paths).
    void ReadFields(bx::FieldReader& fields) override;

protected:
    void Awake() override;
    // What a showing sets: the message and both actions (cleared when the record was refused).
    void Ask(const std::string& message, DialogAction onYes, DialogAction onNo);
    void ClearAnswers() { OnYesButton = OnNoButton = nullptr; }

private:
    void Answer(const DialogAction& action);
    std::string msgPath_, yesPath_, noPath_;
};
