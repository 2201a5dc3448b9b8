#pragma once
// The base of every dialog the dialog manager shows. A dialog template's root carries one
// component built on BaseDialog, a CanvasGroup (faded as it walks in and out) and a child
// "Content" (the panel that pops in); a back button, when the template names one, calls OnBack.
//
// The manager plays the arrival when the dialog is shown and the departure when it is hidden,
// on unscaled time, so both run while the fight is paused; WalkIn and WalkOut are the hooks a
// dialog adds its own behaviour to (WalkIn runs again when a dialog above it is hidden).
// Dialogs come from a pool: Setup must set everything a showing depends on.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/pool/Pools.h"
#include "platform/tween/Tweens.h"
#include "ui/DialogIndex.h"
#include "ui/DialogParams.h"
#include "ui/UIParts.h"

namespace bx {
class Button;
class CanvasGroup;
}  // namespace bx

class BaseDialog : public bx::Component, public bx::Poolable {
public:
    DialogIndex dialogID = DialogIndex::None;            // set when shown
    std::vector<std::string> texturesUnloadWhenDestroy;  // picture paths this dialog loaded for itself
    bx::GameObject* contentRect = nullptr;               // the child "Content"

    float walkInSeconds = 0.22f;   // unscaled seconds of the arrival
    float walkOutSeconds = 0.14f;  // unscaled seconds of the departure
    float walkInScale = 0.82f;     // the content's scale as it starts to arrive

    virtual void Setup(const DialogParams* dialogParams);
    virtual void WalkIn();
    virtual void WalkOut();
    // Menu sound CLICK, then hides the current dialog.
    virtual void OnBack();

    // ---- For the dialog manager -------------------------------------------------------------------
    // The arrival: content from walkInScale with a slight overshoot, the whole dialog fading in;
    // presses wait until it has arrived.
    void PlayArrive();
    // The departure: fades and shrinks; gone runs when it is over (the dialog goes to its pool).
    void PlayLeave(std::function<void()> gone);
    bool arrived() const { return arrived_; }
    bool leaving() const { return leaving_; }
    bx::CanvasGroup* group() const { return group_; }

    // Fields: content (child path, default "Content"), backButton (child path, optional),
    // walkInSeconds, walkOutSeconds, walkInScale.
    void ReadFields(bx::FieldReader& fields) override;

protected:
    void Awake() override;
    void OnTakeFromPool() override;
    void OnDestroy() override;
    // The record a dialog expects; null, logged with the dialog and the record's name, otherwise.
    template <class P>
    const P* ParamsAs(const DialogParams* params, const char* expected) const {
        const P* typed = dynamic_cast<const P*>(params);
        if (!typed) ReportParams(params, expected);
        return typed;
    }
    void ReportParams(const DialogParams* params, const char* expected) const;
    // Wires a button of the template to a handler (its own click sound is left to the handler).
    void Wire(bx::Button* button, std::function<void()> handler);

    UIParts parts;

private:
    void StopTweens();
    std::string contentPath_ = "Content";
    std::string backPath_;
    bx::CanvasGroup* group_ = nullptr;
    bx::TweenId fade_, scale_;
    bool arrived_ = false;
    bool leaving_ = false;
};
