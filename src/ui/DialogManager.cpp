/*
 * Takes dialogs from the pool, stacks them and sends them back once they have walked out. Show
 * sets an instance up, pushes it and starts its arrival; the hide calls go through HideWith, which
 * takes the top dialog off, walks the one below in and then runs the callback. dialogStack and
 * currentDialog are updated together, so currentDialog is the last entry or null. Init has to fill
 * the pool pointer and the name table before Show or Preload uses them, which is why Awake calls
 * it.
 */
#include "ui/DialogManager.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/pool/Pools.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "ui/BaseDialog.h"
#include "ui/MenuFocus.h"

namespace {
auto& Log() {
    static auto& log = bx::log::Get("ui");
    return log;
}
}  // namespace

DialogManager::~DialogManager() {
    if (live_ == this) live_ = nullptr;
}

// Works through live_ instead of I(), so with no manager alive it returns without asking for one.
// Losing a dialog below the top leaves currentDialog as it is.
void DialogManager::Forget(BaseDialog* dialog) {
    DialogManager* self = live_;
    if (!self || !dialog) return;
    std::erase(self->dialogStack, dialog);
    if (self->currentDialog == dialog)
        self->currentDialog = self->dialogStack.empty() ? nullptr : self->dialogStack.back();
}

void DialogManager::Awake() {
    live_ = this;
    MenuFocus::I();  // keyboard and gamepad reach the dialogs
    // Dialogs live for the whole run, over every menu layer but the top one.
    if (!gameObject().parent()) world().DontDestroyOnLoad(&gameObject());
    auto* canvas = gameObject().GetComponent<bx::Canvas>();
    if (!canvas) canvas = gameObject().AddComponent<bx::Canvas>();
    canvas->SetSorting(bx::UiLayer::Dialogs);
    if (!gameObject().GetComponent<bx::RectTransform>())
        gameObject().AddComponent<bx::RectTransform>()->SetStretch();
    // Ready at once: a dialog asked for in the manager's first frame is shown, not lost.
    Init();
}

void DialogManager::Init() {
    dialogPool = &world().pools();
    dialogDictionary.clear();
    for (DialogIndex index : kDialogIndexes)
        dialogDictionary.emplace(index, std::string(DialogIndexName(index)));
    dialogStack.clear();
    dialogStack.reserve(8);
    currentDialog = nullptr;
}

std::string DialogManager::TemplatePath(DialogIndex dialogID) const {
    auto it = dialogDictionary.find(dialogID);
    return it == dialogDictionary.end() ? std::string() : kTemplateFolder + it->second;
}

void DialogManager::Preload(DialogIndex dialogID, int count) {
    DialogManager& self = I();
    const std::string path = self.TemplatePath(dialogID);
    if (path.empty()) return;
    // Tops the pool up to count: asking for 3 with 1 available preloads 2, and with 3 or more
    // available it loads nothing.
    const int ready = static_cast<int>(self.dialogPool->Available(kPoolName, path));
    if (ready < count) self.dialogPool->Preload(kPoolName, path, count - ready);
}

BaseDialog* DialogManager::Show(DialogIndex dialogID, const DialogParams* params) {
    DialogManager& self = I();
    // The open dialog keeps what it was first set up with: Setup does not run again and params is
    // ignored.
    for (BaseDialog* open : self.dialogStack) {
        if (open->dialogID == dialogID) {
            Log().info("{} is already shown; not showing a second one", DialogIndexName(dialogID));
            return open;
        }
    }
    const std::string path = self.TemplatePath(dialogID);
    bx::GameObject* object =
        path.empty() ? nullptr : self.dialogPool->Take(kPoolName, path, &self.gameObject());
    BaseDialog* dialog = object ? object->GetComponent<BaseDialog>() : nullptr;
    if (!dialog) {
        Log().error("View prefab not found {}", DialogIndexName(dialogID));
        // An object without a BaseDialog never reaches the stack, so no later hide would give it
        // back to the pool.
        if (object) self.dialogPool->Return(kPoolName, object);
        return nullptr;
    }
    // A pooled instance may still have the scale and position its last showing left it with.
    object->SetLocalScale({1, 1, 1});
    object->SetLocalPosition({0, 0, 0});
    dialog->dialogID = dialogID;
    // Setup comes before the arrival starts, so the dialog has its content by the time it moves
    // in. It also finds dialogID already set.
    dialog->Setup(params);
    object->SetAsLastSibling();
    self.dialogStack.push_back(dialog);
    self.currentDialog = dialog;
    dialog->PlayArrive();
    dialog->WalkIn();
    return dialog;
}

void DialogManager::Hide() {
    I().HideWith(I().currentDialog, {});
}

void DialogManager::Hide(BaseDialog* dialog) {
    I().HideWith(dialog, {});
}

void DialogManager::HideAndRun(BaseDialog* dialog, std::function<void()> callback) {
    I().HideWith(dialog, std::move(callback));
}

void DialogManager::HideWith(BaseDialog* dialog, std::function<void()> callback) {
    if (!dialog) return;
    // A refused hide changes nothing and drops the callback as well.
    if (dialog != currentDialog) {
        Log().warn("[DialogManager] Hide wrong dialog!!!");
        Log().warn("Current dialog: {}",
                   DialogIndexName(currentDialog ? currentDialog->dialogID : DialogIndex::None));
        Log().warn("Hide dialog: {}", DialogIndexName(dialog->dialogID));
        return;
    }
    dialog->WalkOut();
    std::erase(dialogStack, dialog);
    // Off the stack at once (it takes no more presses); back in the pool once it has walked out.
    bx::ObjectHandle handle = dialog->gameObject().handle();
    // The dialog may be destroyed before its leave ends, so the callback keeps a handle and
    // resolves it then, instead of holding the pointer. The inPool test keeps an object that is
    // already back from being returned twice.
    bx::Pools* pool = dialogPool;
    bx::World* w = &world();
    dialog->PlayLeave([pool, w, handle] {
        bx::GameObject* object = w->Resolve(handle);
        auto* member = object ? object->GetComponent<bx::PoolMember>() : nullptr;
        if (member && !member->inPool) pool->Return(kPoolName, object);
    });
    dialog->texturesUnloadWhenDestroy.clear();
    currentDialog = dialogStack.empty() ? nullptr : dialogStack.back();
    if (currentDialog) currentDialog->WalkIn();
    // Runs last, with the stack already settled, so it can show another dialog, even one of the
    // same index as the one just hidden.
    if (callback) callback();
}

BaseDialog* DialogManager::CurrentDialog() {
    return I().currentDialog;
}

DialogIndex DialogManager::GetCurrentDialog() {
    const auto& stack = I().dialogStack;
    return stack.empty() ? DialogIndex::None : stack.back()->dialogID;
}

bool DialogManager::IsShown(DialogIndex dialogID) {
    const auto& stack = I().dialogStack;
    return std::any_of(stack.begin(), stack.end(),
                       [dialogID](const BaseDialog* d) { return d->dialogID == dialogID; });
}
