/*
 * Checks which reminders are queued, for what time, and when they pass from the app's queue to the
 * system. The fixture installs a hand-moved device clock, writes the reminder texts and puts a
 * local notification service into the SDK host. A test then starts the engine, runs frames past
 * the initial delay and reads the queue back. Chapter times are given on the server's clock but
 * delivered on the device's, so the remaining time counts, not the opening time itself.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DialogTestFixture.h"
#include "core/Notification.h"
#include "core/NotificationService.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/ManualWallClock.h"
#include "platform/engine/World.h"
#include "platform/sdk/LocalNotifications.h"
#include "platform/sdk/SdkHost.h"

namespace orvane::dialogtest {
namespace {

using namespace std::chrono_literals;

TEST(DailyReminderTimeTest, IsTheFirstSevenPmMoreThanTwelveHoursAhead) {
    struct Case {
        int hour, minute;
        int expectedDay;
    };
    // At 6:59 the same day's 19:00 is 12 h 1 min away and is taken. At 7:00 it is exactly 12 h
    // away, which is not more than twelve, so the reminder moves to the 6th.
    const std::vector<Case> cases = {{6, 59, 5}, {7, 0, 6}, {23, 30, 6}, {0, 0, 5}};
    for (const auto& c : cases) {
        DateTime now = *DateTime::FromCivil(2027, 1, 5, c.hour, c.minute, 0, 0, 180);
        DateTime expected = *DateTime::FromCivil(2027, 1, c.expectedDay, 19, 0, 0, 0, 180);
        EXPECT_EQ(Notification::DailyReminderTime(now), expected) << c.hour << ":" << c.minute;
        // The result must also stay in the zone of the time passed in, here 180 minutes ahead of
        // UTC.
        EXPECT_EQ(Notification::DailyReminderTime(now).OffsetMinutes(), 180);
    }
}

struct Reminder {
    std::string title;
    DateTime at;
    bool operator==(const Reminder&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it in failure messages, so a
// mismatch shows a title and a time in seconds instead of raw bytes.
void PrintTo(const Reminder& r, std::ostream* out) { *out << r.title << " @ " << r.at.UnixSeconds(); }

class NotificationTest : public DialogFixture {
protected:
    NotificationTest() {
        WallClock::SetCurrent(device);
        Write("text/en/Notification.json", R"({
            "TitleNotificationDaily": "Daily", "DescriptionNotificationDaily": "Come back",
            "TitleNotificationOpenChapter2H": "In 2 h", "DescriptionNotificationOpenChapter2H": "Soon",
            "TitleNotificationOpenChapter30M": "In 30 min", "DescriptionNotificationOpenChapter30M": "Very soon",
            "TitleNotificationOpenChapter": "Open", "DescriptionNotificationOpenChapter": "Now"})");
        LocalNotifications::Settings settings;
        // The permission answer comes half a second late, so scheduling has to wait for it after
        // its own delay.
        settings.permissionAnswerDelaySeconds = 0.5;
        auto local = std::make_shared<LocalNotifications>(data.Path(), settings);
        // A plain pointer for the checks; ownership goes to the SDK host through the shared
        // pointer below.
        sdk = local.get();
        SdkServices services;
        services.notifications = local;
        SdkHost::Replace(std::move(services));
    }

    // The engine with the service; the chapter clock reads `opening` and a server clock that is
    // `serverAhead` ahead of the device's.
    void Start(bool withChapterClock = true) {
        if (withChapterClock) {
            // Both clock functions read the fixture at each call, not once at the start. A test
            // can therefore clear `opening` or move the device clock later and schedule again.
            Engine::AddService<NotificationService>([this](ServiceLocator&) {
                NotificationService::ChapterClock clock{[this] { return opening; },
                                                        [this] { return device->UtcNow() + serverAhead; }};
                return std::make_unique<NotificationService>(std::move(clock));
            });
        } else {
            Engine::AddService<NotificationService>();
        }
        StartEngine(false);
    }

    // Past the 5 s wait, the permission answer and the manager's start.
    void RunPastTheStart() {
        // 420 frames, or 7 s at 60 a second: more than the 5 s wait and the 0.5 s answer together.
        for (int i = 0; i < 60 * 7; ++i) loop.Advance();
    }

    static std::vector<Reminder> Reminders(const std::vector<LocalNotification>& list) {
        std::vector<Reminder> reminders;
        for (const auto& n : list) reminders.push_back({n.title, n.deliveryTime});
        return reminders;
    }

    // 10:00 on a device three hours ahead of UTC.
    std::shared_ptr<ManualWallClock> device = std::make_shared<ManualWallClock>(*DateTime::FromCivil(2027, 1, 5, 7), 180);
    // The gap makes a mix-up of the two clocks visible: a chapter reminder computed straight from
    // the server's time would be 10 minutes off.
    TimeSpan serverAhead = 10min;
    std::optional<DateTime> opening;
    LocalNotifications* sdk = nullptr;
    World world{loop};
};

TEST_F(NotificationTest, SchedulesOnceAfterFiveSecondsTheDailyAndTheChapterRemindersOnTheDeviceClock) {
    // The chapter opens 3 h from now on the server's clock, which runs 10 minutes ahead.
    opening = device->UtcNow() + serverAhead + 3h;
    Start();
    ScopedLogCapture capture;
    // Four seconds of frames at 60 a second end inside the 5 s wait, so nothing may be queued yet.
    for (int i = 0; i < 60 * 4; ++i) loop.Advance();
    EXPECT_TRUE(sdk->Queued().empty());
    RunPastTheStart();
    ASSERT_TRUE(Engine::GetService<NotificationService>().Notification()->HasScheduled());

    // Frames do not move the manual device clock, so it still reads 10:00 when the reminders are
    // computed.
    const DateTime tenAm = *DateTime::FromCivil(2027, 1, 5, 10, 0, 0, 0, 180);
    const auto queued = Reminders(sdk->Queued());
    ASSERT_EQ(queued.size(), 4u);
    // At 10:00 the same day's 19:00 is only 9 h away, too near for the twelve-hour rule, so the
    // invitation goes to the 6th.
    EXPECT_EQ(queued[0], (Reminder{"Daily", *DateTime::FromCivil(2027, 1, 6, 19, 0, 0, 0, 180)}));
    EXPECT_EQ(queued[1].title, "In 2 h");
    // The server reads 10:10 and the chapter opens at 13:10 there, 3 h away. On the device that is
    // 13:00, and two hours earlier is 11:00.
    EXPECT_EQ(queued[1].at, tenAm + 1h);
    EXPECT_EQ(queued[2].title, "In 30 min");
    EXPECT_EQ(queued[2].at, tenAm + 2h + 30min);
    EXPECT_EQ(queued[3].title, "Open");
    EXPECT_EQ(queued[3].at, tenAm + 3h);
    EXPECT_EQ(queued[3].at.OffsetMinutes(), 180);
    EXPECT_TRUE(capture->Contains(LogLevel::Info, "Queueing event with text \"Queued event with ID \"Daily\" at time 6.01 19:00\""));
    for (const auto& n : sdk->Queued()) EXPECT_EQ(n.channelId, "game_channel0");
    ASSERT_EQ(sdk->Channels().size(), 3u);
    EXPECT_EQ(sdk->Channels()[1].id, "news_channel2");
}

TEST_F(NotificationTest, AMissingTextOrNoCountdownLeavesOnlyThoseRemindersOut) {
    // Replaces the constructor's texts before the engine starts. The daily reminder lacks its
    // description and the 30 minute one its title; either gap alone is enough to drop a reminder.
    Write("text/en/Notification.json", R"({
        "TitleNotificationDaily": "Daily", "DescriptionNotificationDaily": "",
        "TitleNotificationOpenChapter2H": "In 2 h", "DescriptionNotificationOpenChapter2H": "Soon",
        "TitleNotificationOpenChapter30M": "", "DescriptionNotificationOpenChapter30M": "Very soon",
        "TitleNotificationOpenChapter": "Open", "DescriptionNotificationOpenChapter": "Now"})");
    opening = device->UtcNow() + serverAhead + 3h;
    Start();
    RunPastTheStart();
    std::vector<std::string> titles;
    for (const auto& r : Reminders(sdk->Queued())) titles.push_back(r.title);
    EXPECT_EQ(titles, (std::vector<std::string>{"In 2 h", "Open"}));

    // No chapter counting down: only what does not depend on it.
    opening.reset();
    // Scheduling again replaces the queue: the two reminders from the first run must be gone as
    // well. The daily one is still held back by its empty description.
    Engine::GetService<NotificationService>().Notification()->ScheduleAll();
    EXPECT_TRUE(sdk->Queued().empty());
}

TEST_F(NotificationTest, EveryMoveToTheBackgroundHandsFreshRemindersToTheSystem) {
    opening = device->UtcNow() + serverAhead + 3h;
    Start();
    RunPastTheStart();
    ASSERT_EQ(sdk->Queued().size(), 4u);

    // Going to the background empties the app's queue and leaves the same four reminders pending
    // with the system.
    Application::RaisePauseChanged(true);
    EXPECT_TRUE(sdk->Queued().empty());
    EXPECT_EQ(sdk->PendingWithSystem().size(), 4u);

    // Coming back clears the system's reminders; going away again brings them back, once.
    Application::RaisePauseChanged(false);
    EXPECT_TRUE(sdk->PendingWithSystem().empty());
    // The device now reads 12:00, and the server clock moves along because it is derived from the
    // device's. The opening is fixed, so 1 h remains and "Open" still falls at 13:00.
    device->Advance(2h);
    Application::RaisePauseChanged(true);
    auto pending = Reminders(sdk->PendingWithSystem());
    ASSERT_EQ(pending.size(), 3u);  // the 2 h reminder is past by now
    EXPECT_EQ(pending[1].title, "In 30 min");
    EXPECT_EQ(pending[2], (Reminder{"Open", *DateTime::FromCivil(2027, 1, 5, 13, 0, 0, 0, 180)}));
}

TEST_F(NotificationTest, WithoutAChapterClockOnlyTheDailyInvitationGoesOut) {
    Start(false);
    RunPastTheStart();
    auto queued = Reminders(sdk->Queued());
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].title, "Daily");
}

}  // namespace
}  // namespace orvane::dialogtest
