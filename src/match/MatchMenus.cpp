#include "match/MatchMenus.h"

#include <string>

#include "match/StandInMenus.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "ui/CanvasManager.h"
#include "ui/DialogManager.h"

namespace {
auto& Log() {
    static auto& log = bx::log::Get("match");
    return log;
}
}  // namespace

bool MatchMenus::HasTemplate(std::string_view name) {
    return bx::Resources::Exists(std::string(Orvelkit::CanvasManager::kDefaultDataPath) + std::string(name));
}

std::string_view MatchMenus::TopMenuName() const {
    if (standIns_.menuCount() > 0) return standIns_.TopMenuName();
    if (!Orvelkit::CanvasManager::Exists()) return {};
    BaseUIMenu* top = Orvelkit::CanvasManager::GetTopMenu(eUILayer::Menu);
    // The caller gets a view and not a copy, so it must not be kept after the menu is gone.
    return top ? std::string_view{top->gameObject().name()} : std::string_view{};
}

std::string_view MatchMenus::CurrentDialogName() const {
    if (!DialogManager::Exists()) return {};
    const DialogIndex current = DialogManager::GetCurrentDialog();
    return current == DialogIndex::None ? std::string_view{} : DialogIndexName(current);
}

void MatchMenus::PushMenu(std::string_view name) {
    const bool standIn = !HasTemplate(name);
    if (standIn || !Orvelkit::CanvasManager::Push(name)) standIns_.PushMenu(name);
}

void MatchMenus::ShowDialog(std::string_view name) {
    // A dialog that cannot be shown is logged by the dialog manager; nothing waits on it then.
    const auto index = FindDialogIndex(name);
    if (index) {
        DialogManager::Show(*index);
    } else {
        Log().error("match: no dialog named {}; not shown", name);
    }
}

void MatchMenus::PopAllMenus() {
    standIns_.PopAllMenus();
    if (Orvelkit::CanvasManager::Exists()) Orvelkit::CanvasManager::PopAllLayer(eUILayer::Menu);
}
