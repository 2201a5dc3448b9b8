#pragma once
// Reminder notifications: five of them are scheduled whenever the game goes to the background
// (its window minimised or unfocused) and all are cancelled when it comes back, while the stored
// preference "NotifyAvaiable" allows them (default on). On the desktop they are kept in the data
// directory and shown when due while the game still runs; headless, the service records them.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "framework/SingletonMono.h"
#include "platform/core/Random.h"
#include "platform/notify/Notifications.h"

// The wall clock the reminder times are counted from.
struct LocalMoment {
    int hour = 0, minute = 0, second = 0;
    int dayOfWeek = 0;  // Sunday = 0
};

// Seconds from now until each of the five reminders (channels "C1" to "C5"), with the jitter
// randTime (seconds) added where the schedule takes it. A time the jitter pulled to now or
// before moves to the next day (C2) or week (C3), so no reminder is already due when scheduled.
std::array<int64_t, 5> ReminderDelays(const LocalMoment& now, int randTime);

class Q_Notify : public Orvelkit::SingletonMono<Q_Notify> {
public:
    static constexpr const char* kPreference = "NotifyAvaiable";

    std::string Title;  // title of the last drawn C2 reminder
    int id = 0;         // which of the five C2 titles was drawn (1 to 5), 0 for the tournament one
    int rand_time = 0;  // seconds of jitter drawn at each scheduling, -300 to 299

    static Q_Notify* Current() { return current_; }
    // Whether reminders are allowed (the stored preference).
    static bool NotifyAvailable();

    // Schedules the five reminders from the current local time.
    void Noti_Content();
    // Registers the channel and schedules one notification due time seconds from now.
    void InitNotify(const std::string& channelId, const std::string& title, const std::string& bodyText,
                    int64_t time, const std::string& smallIcon, const std::string& largeIcon);

    // The service this uses: the desktop's in a window, the shared recorder headless.
    bx::NotificationService& service();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;

private:
    static inline Q_Notify* current_ = nullptr;
    std::unique_ptr<bx::NotificationService> desktop_;
    bx::Random
        random_;  // its own draws: a reminder scheduled in a fight leaves the fight's seeded draws alone
    bool inBackground_ = false;
};
