/*
 * Keeps reminders across runs and shows them as they come due. The constructor loads the kept list
 * into recorded_, and from then on that in-memory list is what counts: Schedule, CancelAll and
 * Update change it first and then have Keep rewrite the file. Update takes due entries out and
 * passes them to the injected show function, or to libnotify when there is none.
 */
#include "platform/notify/DesktopNotifications.h"

#include <libnotify/notify.h>
#include <nlohmann/json.hpp>

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/storage/DataDirectory.h"

namespace bx {
namespace {

auto& notifyLog = log::Get("notify");

// The keys must match those FromJson looks up, or a reminder written now is dropped or loses its
// icons or intent at the next start.
nlohmann::json ToJson(const ScheduledNotification& n) {
    return {{"channel", n.channel},      {"title", n.title},         {"text", n.text},
            {"smallIcon", n.smallIcon},  {"largeIcon", n.largeIcon}, {"intentData", n.intentData},
            {"fireAtUnix", n.fireAtUnix}};
}

// A kept reminder; nullopt (logged) when a field is missing or of another type.
std::optional<ScheduledNotification> FromJson(const nlohmann::json& j, size_t index,
                                              const std::string& file) {
    ScheduledNotification n;
    auto text = [&](const char* key, std::string& out) {
        auto it = j.find(key);
        if (it == j.end() || !it->is_string()) {
            notifyLog.error("{}: reminder {} has no text field \"{}\"; dropped", file, index, key);
            return false;
        }
        out = it->get<std::string>();
        return true;
    };
    // Without this check an element such as a bare number would be reported as lacking "channel",
    // because find gives end() on anything but an object.
    if (!j.is_object()) {
        notifyLog.error("{}: reminder {} is not an object; dropped", file, index);
        return std::nullopt;
    }
    // Evaluation stops at the first bad field, so a reminder lacking several is logged once.
    if (!text("channel", n.channel) || !text("title", n.title) || !text("text", n.text)) return std::nullopt;
    // The icons and intent are optional.
    if (j.contains("smallIcon") && j["smallIcon"].is_string()) n.smallIcon = j["smallIcon"];
    if (j.contains("largeIcon") && j["largeIcon"].is_string()) n.largeIcon = j["largeIcon"];
    if (j.contains("intentData") && j["intentData"].is_string()) n.intentData = j["intentData"];
    auto at = j.find("fireAtUnix");
    // A fraction such as 1.5 or a quoted number is refused here rather than converted.
    if (at == j.end() || !at->is_number_integer()) {
        notifyLog.error("{}: reminder {} has no whole-number field \"fireAtUnix\"; dropped", file, index);
        return std::nullopt;
    }
    n.fireAtUnix = at->get<int64_t>();
    return n;
}

}  // namespace

DesktopNotifications::DesktopNotifications(std::string appName, ShowFn show)
    : appName_(std::move(appName)), show_(std::move(show)) {
    auto kept = DataDirectory::ReadFile(kFile);
    if (!kept) return;
    const std::string file = (DataDirectory::Path() / kFile).string();
    // With exceptions off, broken text parses to a discarded value, which is not an array, so it
    // takes the same path as valid JSON of another kind. The file stays untouched until the next
    // Keep.
    nlohmann::json list = nlohmann::json::parse(*kept, nullptr, false);
    if (!list.is_array()) {
        notifyLog.error("{}: not a JSON list; the kept reminders are dropped", file);
        return;
    }
    // Goes through the recorder's Schedule, not this class's, so loading writes nothing; of two
    // entries on one channel the later wins.
    for (size_t i = 0; i < list.size(); ++i)
        if (auto n = FromJson(list[i], i, file)) recorded_.Schedule(*n);
}

DesktopNotifications::~DesktopNotifications() {
    if (desktopStarted_) notify_uninit();
}

void DesktopNotifications::Schedule(const ScheduledNotification& notification) {
    recorded_.Schedule(notification);
    Keep();
}

void DesktopNotifications::CancelAll() {
    // Read before the list is cleared; with nothing pending the file is left alone.
    const bool had = !recorded_.pending.empty();
    recorded_.CancelAll();
    if (had) Keep();
}

void DesktopNotifications::Update(int64_t nowUnix) {
    auto& pending = recorded_.pending;
    if (pending.empty()) return;
    bool changed = false;
    // The index moves on only past entries that stay, since erasing shifts the next one into
    // place. With times 50, 200, 80 and now 100, the first goes, 200 is passed over, 80 goes, and
    // 200 remains.
    for (size_t i = 0; i < pending.size();) {
        if (pending[i].fireAtUnix > nowUnix) {
            ++i;
            continue;
        }
        // A copy, because the erase below ends the element's life. Removal comes before showing,
        // so a reminder that is refused is not tried again.
        const ScheduledNotification due = pending[i];
        pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(i));
        changed = true;
        const bool shown = show_ ? show_(due) : ShowOnDesktop(due);
        if (shown) notifyLog.info("reminder {} shown: {}", due.channel, due.title);
    }
    // One write covers all the reminders that came due in this call.
    if (changed) Keep();
}

void DesktopNotifications::Keep() {
    if (recorded_.pending.empty()) {
        DataDirectory::DeleteFile(kFile);
        return;
    }
    nlohmann::json list = nlohmann::json::array();
    for (const auto& n : recorded_.pending) list.push_back(ToJson(n));
    // A failed write is only logged: the list in memory stays valid and the next change writes it
    // whole again.
    if (!DataDirectory::WriteFile(kFile, list.dump(2), /*syncFolder=*/false))
        notifyLog.error("{}: the reminders could not be kept", kFile);
}

bool DesktopNotifications::ShowOnDesktop(const ScheduledNotification& notification) {
    if (desktopFailed_) return false;
    // The connection is opened by the first reminder that needs it. A failure is remembered for
    // this object's lifetime, so later reminders return false without another attempt or log line.
    if (!desktopStarted_) {
        if (!notify_init(appName_.c_str())) {
            notifyLog.error("the desktop's notification service is not reachable; reminders are not shown");
            desktopFailed_ = true;
            return false;
        }
        desktopStarted_ = true;
    }
    // The desktop icon of the installed game stands for both of the reminder's icons.
    NotifyNotification* shown =
        notify_notification_new(notification.title.c_str(), notification.text.c_str(), "brawlix");
    notify_notification_set_urgency(shown, NOTIFY_URGENCY_NORMAL);
    GError* error = nullptr;
    const bool ok = notify_notification_show(shown, &error);
    if (!ok) {
        notifyLog.error("reminder {}: the desktop refused it: {}", notification.channel,
                        error ? error->message : "no reason given");
        if (error) g_error_free(error);
    }
    // The creating call gave us this reference, so it is released whether or not the showing
    // succeeded.
    g_object_unref(G_OBJECT(shown));
    return ok;
}

}  // namespace bx
