#pragma once
// What a dialog is shown with. Each dialog takes its own record; another record type is refused
// (logged) and the dialog keeps its template's texts.
#include <functional>
#include <string>

struct DialogParams {
    virtual ~DialogParams() = default;
};

using DialogAction = std::function<void()>;  // empty: none

struct MessageDialogParams : DialogParams {
    std::string msg;
    DialogAction OnButtonOK;
};

struct YesNoDialogParams : DialogParams {
    std::string msg;
    DialogAction OnYesOption;
    DialogAction OnNoOption;
};

struct MessageWithOptionDialogParams : DialogParams {
    std::string msg;
    DialogAction OnOptionButton;
    DialogAction OnBackButton;
    std::string option;         // the option button's label
    std::string defaultOption;  // the back button's label; empty keeps the template's
    bool isWatchAds = false;    // shows the advertisement mark on the option button
};
