/*
 * Each dialog reads child paths from its template, then looks the parts up on waking and wires its
 * buttons to its handlers. The paths must therefore be read before Awake runs. The two notices
 * close through the dialog manager, while the ads dialog refreshes its count and bar at each
 * Setup.
 */
#include "ui/SmallDialogs.h"

#include <algorithm>
#include <string>

#include "data/DataManager.h"
#include "platform/core/World.h"
#include "platform/templates/FieldReader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextWidget.h"
#include "ui/DialogManager.h"
#include "ui/MenuSound.h"

void ExitGameDialog::ReadFields(bx::FieldReader& fields) {
    BaseDialog::ReadFields(fields);
    fields.Read("okButton", okPath_);
    fields.Read("cancelButton", cancelPath_);
}

void ExitGameDialog::Awake() {
    BaseDialog::Awake();
    bx::GameObject& root = gameObject();
    Wire(parts.Find<bx::Button>(root, okPath_, "okButton", "Button"), [this] { OnOK(); });
    Wire(parts.Find<bx::Button>(root, cancelPath_, "cancelButton", "Button"), [this] { OnCancel(); });
}

void ExitGameDialog::OnOK() {
    // Only requests the quit: no click sound is played and the dialog is not hidden here.
    world().RequestQuit();
}

void ExitGameDialog::OnCancel() {
    PlayMenuSound("CLICK");
    DialogManager::Hide();
}

void DailyLoginDialog::ReadFields(bx::FieldReader& fields) {
    BaseDialog::ReadFields(fields);
    fields.Read("okButton", okPath_);
}

void DailyLoginDialog::Awake() {
    BaseDialog::Awake();
    Wire(parts.Find<bx::Button>(gameObject(), okPath_, "okButton", "Button"), [this] { OnOK(); });
}

void DailyLoginDialog::OnOK() {
    PlayMenuSound("CLICK");
    DialogManager::Hide();
}

void AchievementDialog::ReadFields(bx::FieldReader& fields) {
    BaseDialog::ReadFields(fields);
    fields.Read("count", countPath_);
    fields.Read("progress", progressPath_);
}

void AchievementDialog::Awake() {
    BaseDialog::Awake();
    bx::GameObject& root = gameObject();
    CurrentAdsWatched = parts.Find<bx::TextWidget>(root, countPath_, "count", "TextWidget");
    ProgressBar = parts.Find<bx::Image>(root, progressPath_, "progress", "Image");
}

void AchievementDialog::Setup(const DialogParams* /*dialogParams*/) {
    int watched = 0;
    // Without a data manager the count stays 0, so the dialog still shows "0/30".
    if (DataManager::Exists()) watched = DataManager::I().saveData.totalAdsWatched;
    // 45 ads watched show as "30/30" with a full bar, and 12 as "12/30" with a fill of 0.4.
    int n = std::clamp(watched, 0, kGoal);
    if (CurrentAdsWatched) CurrentAdsWatched->SetText(std::to_string(n) + "/" + std::to_string(kGoal));
    // The cast keeps this from being an integer division, which would give 0 for every count below
    // the goal.
    if (ProgressBar) ProgressBar->SetFillAmount(static_cast<float>(n) / kGoal);
}
