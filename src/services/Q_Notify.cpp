/*
 * Schedules five reminders when the game loses focus and cancels them when it returns. A focus
 * change leads to Noti_Content, which turns the local time into delays with ReminderDelays and
 * passes each to InitNotify for the notification service. While the game is in the background,
 * Update keeps giving that service the current time. Awake must choose the service first, since
 * everything else reaches it through service().
 */
#include "services/Q_Notify.h"

#include "data/Clock.h"
#include "data/DateTimeHelper.h"
#include "platform/app/Application.h"
#include "platform/core/World.h"
#include "platform/device/DeviceInfo.h"
#include "platform/log/Log.h"
#include "platform/notify/DesktopNotifications.h"
#include "platform/notify/Notifications.h"
#include "platform/storage/Preferences.h"

namespace {

auto& Log() {
    static auto& log = bx::log::Get("notify");
    return log;
}

constexpr int64_t kDay = 86400;
constexpr int64_t kWeek = 7 * kDay;

constexpr const char* kSmallIcon = "icon_0";
constexpr const char* kLargeIcon = "icon_1";
constexpr const char* kDangerTitles[] = {"Sarn Is Comming", "Gorvo Mobo Is Comming", "Froxa Is Comming",
                                         "Bavu Is Comming", "Black Is Comming"};

int64_t UnixNow() {
    return (DateTimeHelper::GetClock().UtcNow() - data::kUnixEpochTicks) / data::kTicksPerSecond;
}

LocalMoment LocalNow() {
    const data::Clock& clock = DateTimeHelper::GetClock();
    const data::Ticks utc = clock.UtcNow();
    // The offset is in minutes: 420 (seven hours ahead) adds 25200 seconds' worth of ticks, so the
    // divisions below give local days and hours.
    const data::Ticks wall =
        utc + static_cast<data::Ticks>(clock.OffsetMinutesAt(utc)) * 60 * data::kTicksPerSecond;
    const int64_t days = wall / data::kTicksPerDay;
    const int64_t secondOfDay = (wall % data::kTicksPerDay) / data::kTicksPerSecond;
    LocalMoment now;
    now.hour = static_cast<int>(secondOfDay / 3600);
    now.minute = static_cast<int>(secondOfDay / 60 % 60);
    now.second = static_cast<int>(secondOfDay % 60);
    // Day 0 gives 1, Monday, and day 6 gives 0, Sunday.
    now.dayOfWeek = static_cast<int>((days + 1) % 7);  // the calendar's first day was a Monday
    return now;
}

// Hours from 23:00 to 05:59 wait until 06:00.
int64_t AfterNightHours(int64_t delay, int hour) {
    // The hour is that of the reminder's arrival. Hour 23 is not handled here; callers choose a
    // longer delay for it. Minutes are kept, so an arrival at 02:30 moves to 06:30.
    return hour < 6 ? delay + (6 - hour) * 3600 : delay;
}

}  // namespace

std::array<int64_t, 5> ReminderDelays(const LocalMoment& now, int randTime) {
    const int64_t h = now.hour, sinceMidnight = 3600 * h + 60 * now.minute + now.second;
    std::array<int64_t, 5> delays{};
    delays[0] = 2 * kDay;
    // Aims at 20:00 today, or 20:00 tomorrow (44 hours after midnight) once it is past eight. At
    // 18:30 with jitter 120 this gives 72000 - 66600 + 120 = 5520.
    delays[1] = (h < 20 ? 72000 : 158400) - sinceMidnight + randTime;
    // At 19:58 with jitter -200 the sum is -80, which becomes 86320.
    if (delays[1] <= 0) delays[1] += kDay;
    const bool sundayMorning = now.dayOfWeek == 0 && h < 9;
    // Aims at Sunday 09:00. 637200 is seven days plus nine hours, less one day for each weekday
    // passed: from Wednesday (3) it leaves 378000, four days and nine hours after today's
    // midnight.
    delays[2] = (sundayMorning ? 32400 : 637200 - kDay * now.dayOfWeek) - sinceMidnight + randTime;
    // Only a Sunday just before nine can get here with the jitter range used.
    if (delays[2] <= 0) delays[2] += kWeek;
    // A day later at the same hour. From hour 23 it is 31 hours, which lands in hour 6.
    delays[3] = AfterNightHours(h < 23 ? 86400 : 111600, now.hour);
    const int later = (now.hour + 4) % 24;
    // Four hours later by the same rule. From hour 19 it would land in hour 23, so 11 hours are
    // used; from 22 it would land in hour 2, and four more hours are added.
    delays[4] = AfterNightHours(later < 23 ? 14400 : 39600, later);
    return delays;
}

bool Q_Notify::NotifyAvailable() {
    // A preference never stored counts as allowed; a stored value other than 1 turns reminders
    // off.
    return bx::Preferences::Shared().GetInt(kPreference, 1) == 1;
}

bx::NotificationService& Q_Notify::service() {
    return desktop_ ? *desktop_ : bx::Notifications();
}

void Q_Notify::Awake() {
    if (current_ && current_ != this && !current_->destroyed()) {
        world().Destroy(this);
        return;
    }
    current_ = this;
    if (!gameObject().parent()) world().DontDestroyOnLoad(&gameObject());
    // Seeded from the clock, so the draws differ from run to run.
    random_.Seed(static_cast<uint64_t>(DateTimeHelper::GetClock().UtcNow()));
    const bx::Application* app = bx::Application::Current();
    if (app && !app->headless()) {
        desktop_ = std::make_unique<bx::DesktopNotifications>(bx::DeviceInfo::ProductName());
        // Only a pointer is shared; this object keeps ownership, so OnDestroy must withdraw it
        // before the service is freed.
        bx::SetNotifications(desktop_.get());
    }
    // The game is in front now: reminders kept from an earlier run are not wanted any more.
    service().CancelAll();
}

void Q_Notify::OnDestroy() {
    if (current_ != this) return;
    current_ = nullptr;
    if (desktop_) bx::SetNotifications(nullptr);
}

void Q_Notify::Update() {
    // Reminders are pending only while the game is in the background (a return cancels them).
    if (inBackground_) service().Update(UnixNow());
}

void Q_Notify::OnApplicationFocus(bool focused) {
    // A repeated loss of focus would otherwise schedule the reminders again.
    if (current_ != this || focused == !inBackground_) return;  // only changes count
    // Updated before the preference is checked, so the state stays right while reminders are
    // turned off.
    inBackground_ = !focused;
    if (!NotifyAvailable()) return;
    if (!focused) {
        Noti_Content();
        return;
    }
    service().CancelAll();
    if (auto channel = service().LastOpenedChannel(); channel && *channel == "C1")
        Log().info("Click On C1 Notify");
}

void Q_Notify::Noti_Content() {
    rand_time = random_.Range(-300, 300);
    const std::array<int64_t, 5> delays = ReminderDelays(LocalNow(), rand_time);
    InitNotify("C1", "WARNING!!!", "Univox 7 is in danger! Come back now!!", delays[0], kSmallIcon,
               kLargeIcon);
    std::string text;
    // The upper bound is excluded, so this is an even choice between the tournament text and one
    // of the five danger titles.
    if (random_.Range(0, 2) == 0) {
        id = 0;
        Title = "Tournament";
        text = "Defeat all fighter to become great fighter!";
    } else {
        id = random_.Range(1, 6);
        // Drawn from 1 to 5, because 0 marks the tournament; the array starts at 0.
        Title = kDangerTitles[id - 1];
        text = "Protect the Earth now!!";
    }
    InitNotify("C2", Title, text, delays[1], kSmallIcon, kLargeIcon);
    InitNotify("C3", "Tovan Kessai", "Fight to become the champion!!", delays[2], kSmallIcon, kLargeIcon);
    InitNotify("C4", "Great Reward!", "Come back and get great reward!", delays[3], kSmallIcon, kLargeIcon);
    InitNotify("C5", "Free Lucky Spin!", "Come back and try your luck!", delays[4], kSmallIcon, kLargeIcon);
}

void Q_Notify::InitNotify(const std::string& channelId, const std::string& title, const std::string& bodyText,
                          int64_t time, const std::string& smallIcon, const std::string& largeIcon) {
    bx::NotificationService& notifications = service();
    notifications.RegisterChannel({channelId, "Default Channel", "Generic notifications", 4});
    bx::ScheduledNotification n;
    n.channel = channelId;
    n.title = title;
    n.text = bodyText;
    n.smallIcon = smallIcon;
    n.largeIcon = largeIcon;
    n.intentData = "data_string";
    // The delay becomes an absolute time in Unix seconds, the same scale Update passes to the
    // service.
    n.fireAtUnix = UnixNow() + time;
    notifications.Schedule(n);
}
