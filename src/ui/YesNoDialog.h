#pragma once
// A question with yes and no. Either button hides the dialog first, then runs its action.
#include "ui/TwoButtonDialog.h"

class YesNoDialog : public TwoButtonDialog {
public:
    // Takes YesNoDialogParams.
    void Setup(const DialogParams* dialogParams) override;
};
