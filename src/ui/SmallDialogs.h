#pragma once
// The small dialogs of the menus: the quit confirmation, the daily login notice and the progress
// of rewarded ads watched.
#include <string>

#include "ui/BaseDialog.h"

namespace bx {
class Image;
class TextWidget;
}  // namespace bx

// Escape on the main menu asks this. OK quits the game; Cancel closes it.
class ExitGameDialog : public BaseDialog {
public:
    void OnOK();
    void OnCancel();
    void OnBack() override { OnCancel(); }

    // Fields: those of BaseDialog, okButton, cancelButton (child paths).
    void ReadFields(bx::FieldReader& fields) override;

protected:
    void Awake() override;

private:
    std::string okPath_, cancelPath_;
};

class DailyLoginDialog : public BaseDialog {
public:
    void OnOK();
    void OnBack() override { OnOK(); }

    // Fields: those of BaseDialog, okButton (child path).
    void ReadFields(bx::FieldReader& fields) override;

protected:
    void Awake() override;

private:
    std::string okPath_;
};

// Ads watched over the profile's life, out of 30.
class AchievementDialog : public BaseDialog {
public:
    static constexpr int kGoal = 30;
    bx::TextWidget* CurrentAdsWatched = nullptr;
    bx::Image* ProgressBar = nullptr;

    void Setup(const DialogParams* dialogParams) override;

    // Fields: those of BaseDialog, count (text), progress (filled image).
    void ReadFields(bx::FieldReader& fields) override;

protected:
    void Awake() override;

private:
    std::string countPath_, progressPath_;
};
