/*
 * Runs the shared life of a dialog: reads its template fields, finds its parts, and plays its
 * arrival and departure as a pair of tweens, a fade on the root and a scale on the content. The
 * flags arrived_ and leaving_ record where it stands and decide when the CanvasGroup accepts
 * presses. Both animations first stop whatever the other left running, and taking the dialog from
 * the pool resets the same state.
 */
#include "ui/BaseDialog.h"

#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/templates/FieldReader.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/DialogManager.h"
#include "ui/MenuSound.h"

namespace {
auto& Log() {
    static auto& log = bx::log::Get("ui");
    return log;
}

// Leaves out untouched when the key is not read or its value is out of range; NaN fails both
// comparisons and is refused too.
void ReadSeconds(bx::FieldReader& fields, const char* key, float& out) {
    float v = out;
    if (!fields.Read(key, v)) return;
    if (v >= 0 && v <= 5)
        out = v;
    else
        fields.Error(key, "must be 0..5 seconds; keeping the default");
}
}  // namespace

void BaseDialog::ReadFields(bx::FieldReader& fields) {
    parts.From(fields);
    fields.Read("content", contentPath_);
    fields.Read("backButton", backPath_);
    ReadSeconds(fields, "walkInSeconds", walkInSeconds);
    ReadSeconds(fields, "walkOutSeconds", walkOutSeconds);
    float scale = walkInScale;
    if (fields.Read("walkInScale", scale)) {
        if (scale > 0 && scale <= 2)
            walkInScale = scale;
        else
            fields.Error("walkInScale", "must be above 0 and at most 2; keeping the default");
    }
}

void BaseDialog::Awake() {
    bx::GameObject& root = gameObject();
    contentRect = parts.FindObject(root, contentPath_, "content");
    group_ = root.GetComponent<bx::CanvasGroup>();
    // A template without a CanvasGroup gets one here, since the fade and the blocking of presses
    // depend on it.
    if (!group_) group_ = root.AddComponent<bx::CanvasGroup>();
    if (!backPath_.empty())
        Wire(parts.Find<bx::Button>(root, backPath_, "backButton", "Button"), [this] { OnBack(); });
}

void BaseDialog::Wire(bx::Button* button, std::function<void()> handler) {
    if (!button) return;
    button->clickSound.clear();  // the handler plays the sound it means
    button->onClick.Add(std::move(handler));
}

// A pooled instance still carries its last showing, so tweens, flags and id are cleared before the
// next one.
void BaseDialog::OnTakeFromPool() {
    StopTweens();
    arrived_ = leaving_ = false;
    dialogID = DialogIndex::None;
}

void BaseDialog::OnDestroy() {
    DialogManager::Forget(this);
}

void BaseDialog::Setup(const DialogParams*) {}
void BaseDialog::WalkIn() {}
void BaseDialog::WalkOut() {}

void BaseDialog::OnBack() {
    PlayMenuSound("CLICK");
    DialogManager::Hide();
}

// ParamsAs gets null from its cast both for a missing record and for one of the wrong type; the
// message tells the two apart.
void BaseDialog::ReportParams(const DialogParams* params, const char* expected) const {
    Log().error("{}: shown with {} instead of {}; its texts and actions stay as they were",
                DialogIndexName(dialogID), params ? "another parameter record" : "no parameters", expected);
}

void BaseDialog::StopTweens() {
    bx::Tweens& tweens = world().tweens();
    tweens.Kill(fade_);
    tweens.Kill(scale_);
    fade_ = scale_ = {};
}

void BaseDialog::PlayArrive() {
    StopTweens();
    leaving_ = false;
    arrived_ = false;
    bx::Tweens& tweens = world().tweens();
    if (group_) {
        group_->alpha = 0;
        group_->interactable = false;
        fade_ = tweens.Fade(&gameObject(), 1, walkInSeconds).SetEase(bx::Ease::OutQuad).SetUnscaled();
    }
    // Presses open when the scale tween completes, not the fade. The leaving_ test keeps a dialog
    // that is already on its way out from accepting them again.
    const auto done = [this] {
        arrived_ = true;
        if (group_ && !leaving_) group_->interactable = true;
    };
    if (contentRect) {
        contentRect->SetLocalScale({walkInScale, walkInScale, 1});
        scale_ = tweens.Scale(contentRect, {1, 1, 1}, walkInSeconds)
                     .SetEase(bx::Ease::OutBack)
                     .SetUnscaled()
                     .OnComplete(done);
    } else {
        // With no content to scale there is no tween to wait for, so the dialog counts as arrived
        // at once, while the fade still runs.
        done();
    }
}

void BaseDialog::PlayLeave(std::function<void()> gone) {
    StopTweens();
    leaving_ = true;
    if (group_) group_->interactable = false;  // no second press while it goes
    bx::Tweens& tweens = world().tweens();
    if (contentRect)
        scale_ = tweens.Scale(contentRect, {0.9f, 0.9f, 1}, walkOutSeconds)
                     .SetEase(bx::Ease::InQuad)
                     .SetUnscaled();
    // gone hangs on the fade. With no group or a departure of 0 seconds it runs before PlayLeave
    // returns, so the caller must be ready for that.
    if (group_ && walkOutSeconds > 0) {
        fade_ = tweens.Fade(&gameObject(), 0, walkOutSeconds)
                    .SetEase(bx::Ease::InQuad)
                    .SetUnscaled()
                    .OnComplete(std::move(gone));
    } else if (gone) {
        gone();
    }
}
