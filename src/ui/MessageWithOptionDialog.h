#pragma once
// A message with an option button and a back button. Both hide the dialog first, then run their
// action. The back button's label comes from the parameters unless they leave it empty; the
// option button may carry an advertisement mark.
#include "ui/BaseDialog.h"

namespace bx {
class Button;
class TextWidget;
}  // namespace bx

class MessageWithOptionDialog : public BaseDialog {
public:
    static constexpr bx::Color kOptionColor{0.2f, 1, 0, 1};

    bx::TextWidget* msg = nullptr;
    bx::TextWidget* optionText = nullptr;
    bx::TextWidget* okText = nullptr;
    bx::TextWidget* adsText = nullptr;
    bx::Button* optionButton = nullptr;
    DialogAction OnOptionButton;
    DialogAction OnBackButton;

    // Takes MessageWithOptionDialogParams.
    void Setup(const DialogParams* dialogParams) override;
    // Sound CLICK, hides the dialog, then the back action if set.
    void OnBack() override;
    void OnOption();

    // Fields: those of BaseDialog (backButton is the back button), msg, optionText, okText, adsText,
    // optionButton (child paths).
    void ReadFields(bx::FieldReader& fields) override;

protected:
    void Awake() override;

private:
    std::string msgPath_, optionTextPath_, okTextPath_, adsTextPath_, optionPath_;
    std::string templateOkLabel_;  // the back button's label as authored
};
