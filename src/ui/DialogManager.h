#pragma once
// The dialog stack: dialogs spawned by index from the pool "DialogManager" (templates
// "Prefabs/UI/<index name>"), shown over the menus on a canvas of their own, newest on top.
// A dialog shown while another is open stacks on top of it; the one below stays visible and is
// walked in again when the top one is hidden. Showing a dialog that is already open shows no
// second one: the open one is returned. Only the top dialog can be hidden.
//
//   DialogManager::Show(DialogIndex::HelpDialog);
//   DialogManager::GetCurrentDialog();   // DialogIndex::HelpDialog
//   DialogManager::Hide();
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "framework/SingletonMono.h"
#include "ui/DialogIndex.h"
#include "ui/DialogParams.h"

namespace bx {
class Pools;
}
class BaseDialog;

class DialogManager : public Orvelkit::SingletonMono<DialogManager> {
public:
    static constexpr const char* kPoolName = "DialogManager";
    static constexpr const char* kTemplateFolder = "Prefabs/UI/";

    // ---- Fields, in the order the dialog manager is described -----------------------------------
    std::map<DialogIndex, std::string> dialogDictionary;  // template name per dialog
    std::vector<BaseDialog*> dialogStack;                 // shown dialogs, oldest first
    BaseDialog* currentDialog = nullptr;                  // the top one, or null
    bx::Pools* dialogPool = nullptr;

    // ---- Operations (static, on the one instance) ------------------------------------------------
    // Shows a dialog on top; the open one when it is open already; null (logged) when its
    // template has no dialog.
    static BaseDialog* Show(DialogIndex dialogID, const DialogParams* params = nullptr);
    static BaseDialog* ShowDialog(DialogIndex dialogID, const DialogParams* params = nullptr) {
        return Show(dialogID, params);
    }
    static void Hide();
    static void Hide(BaseDialog* dialog);
    static void HideAndRun(BaseDialog* dialog, std::function<void()> callback);
    static void HideDialog() { Hide(); }
    static BaseDialog* CurrentDialog();
    static DialogIndex GetCurrentDialog();
    // Whether a dialog of that index is shown (on top or below another).
    static bool IsShown(DialogIndex dialogID);
    // Makes instances ready in the pool, so showing one later loads nothing (a fight's help).
    static void Preload(DialogIndex dialogID, int count = 1);

    void Init();
    // A dialog going away (destroyed from outside) leaves the stack.
    static void Forget(BaseDialog* dialog);
    ~DialogManager() override;
    // Pool key of a dialog: its template path.
    std::string TemplatePath(DialogIndex dialogID) const;

protected:
    void Awake() override;

private:
    void HideWith(BaseDialog* dialog, std::function<void()> callback);
    static inline DialogManager* live_ = nullptr;
};
