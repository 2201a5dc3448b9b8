#pragma once
// Local reminder notifications: channels, notifications due at a moment, cancelling them, and the
// notification that opened the game. The service is this interface; DesktopNotifications shows
// them through the desktop's notification service while the game runs, RecordingNotifications
// keeps what it was asked (headless runs, tests).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace bx {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 4;  // 4: high
};

struct ScheduledNotification {
    std::string channel;
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    std::string intentData;
    int64_t fireAtUnix = 0;  // seconds since 1970-01-01 UTC
};

class NotificationService {
public:
    virtual ~NotificationService() = default;
    // Registers a channel or replaces one of the same id.
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // Schedules a notification; a pending one on the same channel is replaced.
    virtual void Schedule(const ScheduledNotification& notification) = 0;
    virtual void CancelAll() = 0;
    // The channel of the notification that opened the game, if one did.
    virtual std::optional<std::string> LastOpenedChannel() const = 0;
    // Once a frame with the time now: shows what came due.
    virtual void Update(int64_t /*nowUnix*/) {}
};

class RecordingNotifications : public NotificationService {
public:
    std::vector<NotificationChannel> channels;
    std::vector<ScheduledNotification> pending;
    int cancels = 0;
    std::optional<std::string> openedBy;

    void RegisterChannel(const NotificationChannel& channel) override;
    void Schedule(const ScheduledNotification& notification) override;
    void CancelAll() override {
        pending.clear();
        ++cancels;
    }
    std::optional<std::string> LastOpenedChannel() const override { return openedBy; }
    const ScheduledNotification* Find(const std::string& channel) const;
};

// The notification service the game uses: set by the game at start (desktop or recorder); a
// shared recorder until then.
NotificationService& Notifications();
void SetNotifications(NotificationService* service);  // null: the shared recorder
RecordingNotifications& RecordedNotifications();

}  // namespace bx
