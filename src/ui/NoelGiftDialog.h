#pragma once
// The seasonal gift: a fighter given for free, with the time left on the gift's countdown. Claim
// unlocks it (never charged, never twice) and closes the dialog; OK closes it without claiming and
// shows only while whole seconds remain on the countdown (Escape and B follow OK).
#include <string>

#include "ui/BaseDialog.h"

namespace bx {
class Image;
class TextWidget;
}  // namespace bx

struct NoelGiftDialogParams : DialogParams {
    std::string fighterName;  // the gift fighter's name as the player reads it
    std::string portrait;     // picture path of the fighter's avatar; empty: the template's
    DialogAction OnClaimed;   // after a claim that unlocked the fighter
};

class NoelGiftDialog : public BaseDialog {
public:
    bx::Image* portrait = nullptr;       // the fighter's avatar (optional)
    bx::TextWidget* msg = nullptr;       // the gift, with the fighter's name
    bx::TextWidget* timeText = nullptr;  // the time left, or the call to claim once it is over
    bx::Button* okButton = nullptr;
    bx::Button* claimButton = nullptr;

    // Takes NoelGiftDialogParams (or none: the fighter's name stays out of the text).
    void Setup(const DialogParams* dialogParams) override;
    void OnOK();
    void OnClaim();
    void OnBack() override;
    // Shows the time left and OK (only while whole seconds remain).
    void Refresh();

    // Fields: those of BaseDialog, portrait, msg, timeText, okButton, claimButton (child paths).
    void ReadFields(bx::FieldReader& fields) override;

protected:
    void Awake() override;
    void Update() override;

private:
    std::string portraitPath_, msgPath_, timePath_, okPath_, claimPath_;
    std::string fighterName_;
    DialogAction onClaimed_;
    float claimX_ = 0;             // the claim button's place beside OK; centred while OK is hidden
    long long shownSeconds_ = -1;  // the whole seconds on screen (-1: none yet)
    bool claimed_ = false;         // this showing has claimed (a second press does nothing)
};
