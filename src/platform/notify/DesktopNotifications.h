#pragma once
// Reminders on the desktop: the pending ones are kept in the data directory (one small JSON file,
// rewritten when they change) and shown through the desktop's notification service when they come
// due while the game still runs. Nothing can open the game from a desktop notification, so there
// is never an opening channel.
#include <functional>
#include <string>

#include "platform/notify/Notifications.h"

namespace bx {

class DesktopNotifications : public NotificationService {
public:
    static constexpr const char* kFile = "notifications.json";
    // Shows one notification; false when the desktop refused it.
    using ShowFn = std::function<bool(const ScheduledNotification&)>;

    // show null: the desktop's notification service (libnotify). Reads the kept reminders.
    explicit DesktopNotifications(std::string appName, ShowFn show = nullptr);
    ~DesktopNotifications() override;

    void RegisterChannel(const NotificationChannel& channel) override { recorded_.RegisterChannel(channel); }
    void Schedule(const ScheduledNotification& notification) override;
    void CancelAll() override;
    std::optional<std::string> LastOpenedChannel() const override { return std::nullopt; }
    void Update(int64_t nowUnix) override;

    const std::vector<ScheduledNotification>& pending() const { return recorded_.pending; }

private:
    void Keep();  // writes the pending list to kFile (or deletes it when empty)
    bool ShowOnDesktop(const ScheduledNotification& notification);

    std::string appName_;
    ShowFn show_;
    RecordingNotifications recorded_;  // channels and the pending list
    bool desktopStarted_ = false;
    bool desktopFailed_ = false;
};

}  // namespace bx
