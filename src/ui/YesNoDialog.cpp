/*
 * Fills the shared question from its record.
 */
#include "ui/YesNoDialog.h"

void YesNoDialog::Setup(const DialogParams* dialogParams) {
    // A refused record must not leave the last showing's actions in place.
    ClearAnswers();
    const auto* params = ParamsAs<YesNoDialogParams>(dialogParams, "YesNoDialogParams");
    if (!params) return;
    Ask(params->msg, params->OnYesOption, params->OnNoOption);
}
