/*
 * Holds the in-memory recorder and the switch that decides which service callers of
 * Notifications() reach. The recorder keeps at most one entry per channel id through its methods,
 * replacing in place so the order stays.
 */
#include "platform/notify/Notifications.h"

#include <algorithm>

namespace bx {
namespace {
// Not owned: a service must be unset or replaced here before it is destroyed.
NotificationService* current = nullptr;
}

void RecordingNotifications::RegisterChannel(const NotificationChannel& channel) {
    auto it =
        std::find_if(channels.begin(), channels.end(), [&](const auto& c) { return c.id == channel.id; });
    if (it != channels.end())
        *it = channel;
    else
        channels.push_back(channel);
}

void RecordingNotifications::Schedule(const ScheduledNotification& notification) {
    auto it = std::find_if(pending.begin(), pending.end(),
                           [&](const auto& n) { return n.channel == notification.channel; });
    if (it != pending.end())
        *it = notification;
    else
        pending.push_back(notification);
}

// The pointer leads into the pending vector, so a later Schedule or CancelAll may invalidate it.
const ScheduledNotification* RecordingNotifications::Find(const std::string& channel) const {
    auto it =
        std::find_if(pending.begin(), pending.end(), [&](const auto& n) { return n.channel == channel; });
    return it == pending.end() ? nullptr : &*it;
}

RecordingNotifications& RecordedNotifications() {
    static RecordingNotifications recorder;
    return recorder;
}

NotificationService& Notifications() {
    return current ? *current : RecordedNotifications();
}

void SetNotifications(NotificationService* service) {
    current = service;
}

}  // namespace bx
