// Reminder notifications: their times from the local clock, scheduled when the game goes to the
// background and cancelled when it returns, and kept and shown by the desktop backend.
#include <gtest/gtest.h>

#include "data/DateTime.h"
#include "data/DateTimeHelper.h"
#include "platform/notify/DesktopNotifications.h"
#include "platform/notify/Notifications.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/Preferences.h"
#include "services/Q_Notify.h"
#include "support/WorldFixture.h"

namespace services_test {
namespace {

// Universal ticks of a calendar moment.
data::Ticks Utc(int year, int month, int day, int hour, int minute, int second) {
    // The hour is converted to Ticks before the multiplication so that the sum is made in that
    // type. For 18:30:00 it is 64800 + 1800 = 66600 seconds after midnight.
    return data::TicksOfDate({year, month, day}) +
           (static_cast<data::Ticks>(hour) * 3600 + minute * 60 + second) * data::kTicksPerSecond;
}
int64_t Unix(data::Ticks utc) {
    return (utc - data::kUnixEpochTicks) / data::kTicksPerSecond;
}

// C4 and C5 aim 24 and 4 hours ahead, but a time that would fall at night moves to the hour of six
// in the morning. C4 at 23:10 gives 31 hours (06:10), and at 03:00 gives 27 hours (06:00). C5 at
// 19:00 would land on 23:00, so it waits 11 hours instead.
TEST(ReminderDelays, FollowTheLocalClock) {
    struct Case {
        const char* when;
        LocalMoment now;
        // Seconds added to the C2 and C3 times. The C1 and C4 rows pass a nonzero value and still
        // expect whole days, so those two ignore it.
        int jitter;
        int channel;  // 0 for C1 ... 4 for C5
        int64_t seconds;
    };
    // A moment is hour, minute, second and weekday, with 0 for Sunday. C2 aims at the next 20:00
    // and C3 at the next Sunday 09:00. A target that is not in the future moves on by a day or a
    // week: at 19:59 with jitter -300, C2 gives 60 - 300 = -240, then 86160 seconds.
    const Case cases[] = {
        {"C1 any time", {15, 42, 7, 3}, 120, 0, 172800},
        {"C2 at 19:30", {19, 30, 0, 2}, 0, 1, 1800},
        {"C2 at 20:00", {20, 0, 0, 2}, 0, 1, 86400},
        {"C2 with jitter", {19, 30, 0, 2}, -250, 1, 1550},
        {"C2 jitter before now moves a day", {19, 59, 0, 2}, -300, 1, 60 - 300 + 86400},
        {"C3 Sunday 08:00", {8, 0, 0, 0}, 0, 2, 3600},
        {"C3 Sunday 10:00", {10, 0, 0, 0}, 0, 2, 601200},
        {"C3 Monday 10:00", {10, 0, 0, 1}, 0, 2, 514800},
        {"C3 jitter before now moves a week", {8, 59, 0, 0}, -300, 2, 60 - 300 + 604800},
        {"C4 at 23:10", {23, 10, 0, 4}, 0, 3, 111600},
        {"C4 at 03:00", {3, 0, 0, 4}, 0, 3, 97200},
        {"C4 at 12:00", {12, 0, 0, 4}, 299, 3, 86400},
        {"C5 at 20:00", {20, 0, 0, 5}, 0, 4, 36000},
        {"C5 at 10:00", {10, 0, 0, 5}, 0, 4, 14400},
        {"C5 at 19:00", {19, 0, 0, 5}, 0, 4, 39600},
    };
    for (const Case& c : cases) EXPECT_EQ(ReminderDelays(c.now, c.jitter)[c.channel], c.seconds) << c.when;
}

class Reminders : public bx::test::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // Wednesday 2026-12-23, 19:30:00 local, one hour east of universal time.
        clock_ = std::make_shared<data::ManualClock>(Utc(2026, 12, 23, 18, 30, 0), 60);
        DateTimeHelper::SetClock(clock_);
        notify_ = &Q_Notify::I();
        Step();
    }
    bx::RecordingNotifications& recorded() { return bx::RecordedNotifications(); }
    void GoToBackground() { world().SendApplicationFocus(false); }
    void Return() { world().SendApplicationFocus(true); }

    std::shared_ptr<data::ManualClock> clock_;
    Q_Notify* notify_ = nullptr;
};

TEST_F(Reminders, FiveAreScheduledInTheBackgroundAndCancelledOnReturn) {
    GoToBackground();
    ASSERT_EQ(recorded().pending.size(), 5u);
    const int64_t now = Unix(clock_->UtcNow());
    // The jitter is random, so the expected times are computed from the value the component drew,
    // which is why this is read after going to the background. Weekday 3 is the Wednesday set up
    // by the fixture.
    const auto delays = ReminderDelays({19, 30, 0, 3}, notify_->rand_time);
    const char* channels[] = {"C1", "C2", "C3", "C4", "C5"};
    for (int i = 0; i < 5; ++i) {
        const bx::ScheduledNotification* n = recorded().Find(channels[i]);
        ASSERT_NE(n, nullptr) << channels[i];
        EXPECT_EQ(n->fireAtUnix, now + delays[i]) << channels[i];
        EXPECT_EQ(n->smallIcon, "icon_0");
        EXPECT_EQ(n->largeIcon, "icon_1");
    }
    EXPECT_GE(notify_->rand_time, -300);
    EXPECT_LT(notify_->rand_time, 300);
    EXPECT_EQ(recorded().Find("C2")->title, notify_->Title);
    EXPECT_EQ(recorded().Find("C3")->title, "Tovan Kessai");
    ASSERT_EQ(recorded().channels.size(), 5u);
    EXPECT_EQ(recorded().channels[0].name, "Default Channel");
    EXPECT_EQ(recorded().channels[0].importance, 4);

    // Only the difference is checked, so cancels made while scheduling do not affect the result.
    const int cancelsBefore = recorded().cancels;
    Return();
    EXPECT_TRUE(recorded().pending.empty());
    EXPECT_EQ(recorded().cancels, cancelsBefore + 1);
}

// Losing focus twice without a return must not double the set. After a return and an hour's wait,
// C1 is again 172800 seconds ahead of the new moment, so the old times are not reused.
TEST_F(Reminders, EachTripToTheBackgroundReplacesTheSetAndRepeatedEventsCountOnce) {
    GoToBackground();
    GoToBackground();  // unfocused, then minimised: one trip
    EXPECT_EQ(recorded().pending.size(), 5u);
    Return();
    clock_->AdvanceSeconds(3600);
    GoToBackground();
    EXPECT_EQ(recorded().pending.size(), 5u);
    EXPECT_EQ(recorded().Find("C1")->fireAtUnix, Unix(clock_->UtcNow()) + 172800);
}

TEST_F(Reminders, NoneWhenThePlayerTurnedThemOff) {
    // Written after SetUp has already fetched the component, so the choice has to take effect
    // without restarting it.
    bx::Preferences::Shared().SetInt(Q_Notify::kPreference, 0);
    GoToBackground();
    EXPECT_TRUE(recorded().pending.empty());
}

// C2's content is drawn at random on each trip. Twenty trips make it likely that both forms are
// seen, and the checks follow the drawn id: 0 for the tournament text, 1 to 5 for the other.
TEST_F(Reminders, TheSecondTitleOfC2IsOneOfTheDrawnOnes) {
    for (int trip = 0; trip < 20; ++trip) {
        GoToBackground();
        const bx::ScheduledNotification* c2 = recorded().Find("C2");
        ASSERT_NE(c2, nullptr);
        if (notify_->id == 0) {
            EXPECT_EQ(c2->title, "Tournament");
            EXPECT_EQ(c2->text, "Defeat all fighter to become great fighter!");
        } else {
            EXPECT_GE(notify_->id, 1);
            EXPECT_LE(notify_->id, 5);
            EXPECT_EQ(c2->text, "Protect the Earth now!!");
            EXPECT_NE(c2->title.find("Is Comming"), std::string::npos);
        }
        Return();
    }
}

class DesktopReminders : public bx::test::WorldFixture {
protected:
    bx::ScheduledNotification Reminder(const std::string& channel, int64_t at) {
        bx::ScheduledNotification n;
        n.channel = channel;
        n.title = "Title " + channel;
        n.text = "Text " + channel;
        n.fireAtUnix = at;
        return n;
    }
    std::vector<std::string> shown;
    // The returned function stands in for the desktop's own display and notes only the channel. It
    // captures the fixture, so a backend holding it must not outlive the test.
    bx::DesktopNotifications::ShowFn Recorder() {
        return [this](const bx::ScheduledNotification& n) {
            shown.push_back(n.channel);
            return true;
        };
    }
};

// The inner block destroys the first backend, so the second can know the reminders only from the
// file. C1 keeps the later time of 1500: nothing shows at 1499 and it shows at exactly 1500.
TEST_F(DesktopReminders, AreKeptInTheDataDirectoryShownWhenDueAndGoneWhenCancelled) {
    {
        bx::DesktopNotifications desktop("Brawlix", Recorder());
        desktop.Schedule(Reminder("C1", 1000));
        desktop.Schedule(Reminder("C2", 2000));
        desktop.Schedule(Reminder("C1", 1500));  // same channel: replaced
        EXPECT_TRUE(bx::DataDirectory::Exists(bx::DesktopNotifications::kFile));
    }
    bx::DesktopNotifications desktop("Brawlix", Recorder());  // read back
    ASSERT_EQ(desktop.pending().size(), 2u);
    desktop.Update(1499);
    EXPECT_TRUE(shown.empty());
    desktop.Update(1500);
    EXPECT_EQ(shown, std::vector<std::string>{"C1"});
    ASSERT_EQ(desktop.pending().size(), 1u);
    // A third backend reads the file afresh, proving that a shown reminder is removed on disk too
    // and would not be shown again after a restart.
    EXPECT_EQ(bx::DesktopNotifications("Brawlix", Recorder()).pending().size(), 1u);  // the file follows
    desktop.CancelAll();
    desktop.Update(5000);
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_FALSE(bx::DataDirectory::Exists(bx::DesktopNotifications::kFile));
}

TEST_F(DesktopReminders, DueRemindersShowWhileTheGameRunsInTheBackgroundAndNotAfterItReturns) {
    auto clock = std::make_shared<data::ManualClock>(Utc(2026, 12, 23, 12, 0, 0), 0);
    DateTimeHelper::SetClock(clock);
    bx::DesktopNotifications desktop("Brawlix", Recorder());
    // Registered before the component is fetched and focus is lost, so that the five reminders
    // reach this backend.
    bx::SetNotifications(&desktop);
    Q_Notify::I();
    Step();
    world().SendApplicationFocus(false);
    ASSERT_EQ(desktop.pending().size(), 5u);
    // From 12:00, C5 is due at 16:00 plus a jitter of at most 299 seconds, so 300 seconds are
    // enough for every draw. The next one, C2, is due only around 20:00.
    clock->AdvanceSeconds(4 * 3600 + 300);  // C5 (four hours, with the jitter) is due
    Step();
    EXPECT_EQ(shown, std::vector<std::string>{"C5"});
    world().SendApplicationFocus(true);
    // A week would make all the remaining reminders due, so the unchanged count shows that the
    // return cancelled them.
    clock->AdvanceSeconds(7 * 86400);
    Step();
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_FALSE(bx::DataDirectory::Exists(bx::DesktopNotifications::kFile));
    // The registered pointer refers to a local object, so it is withdrawn before that object is
    // destroyed.
    bx::SetNotifications(nullptr);
}

// Contents that are not a list are dropped whole, while in a list only the bad entries go. In the
// third case C1 is kept and C2, which has no time, is dropped; in the fourth a numeric title and a
// bare 3 leave nothing.
TEST_F(DesktopReminders, ADamagedFileIsLoggedAndItsBadEntriesDropped) {
    struct Case {
        const char* contents;
        size_t kept;
        const char* logged;
    };
    const Case cases[] = {
        {"not json", 0, "not a JSON list"},
        {R"({"channel":"C1"})", 0, "not a JSON list"},
        {R"([{"channel":"C1","title":"t","text":"x","fireAtUnix":5}, {"channel":"C2","title":"t","text":"x"}])",
         1, "\"fireAtUnix\""},
        {R"([{"channel":"C1","title":7,"text":"x","fireAtUnix":5}, 3])", 0, "\"title\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contents);
        // Without this, a message logged by an earlier case could satisfy the check of a later
        // one.
        logs().Clear();
        ASSERT_TRUE(bx::DataDirectory::WriteFile(bx::DesktopNotifications::kFile, c.contents));
        bx::DesktopNotifications desktop("Brawlix", Recorder());
        EXPECT_EQ(desktop.pending().size(), c.kept);
        EXPECT_TRUE(logs().Contains(bx::DesktopNotifications::kFile, c.logged));
    }
}

}  // namespace
}  // namespace services_test
