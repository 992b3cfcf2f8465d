/*
 * Checks LocalNotifications, which holds scheduled notifications in three places: a queue while
 * the app is in the foreground, a list pending with the system, and the ones already displayed.
 * Going to the background moves the queue to the system, and coming back clears what is pending,
 * apart from notifications marked for rescheduling; the immediate mode skips both steps. Delivery
 * follows a manual wall clock, while initialization and permission answers follow the frame loop.
 * The schedule lives in a file, so a second instance on the same folder acts as a restart of the
 * app.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/FrameLoop.h"
#include "platform/engine/Log.h"
#include "platform/engine/ManualWallClock.h"
#include "platform/sdk/LocalNotifications.h"
#include "support/TempDir.h"

namespace orvane {
namespace {

using namespace std::chrono_literals;

class LocalNotificationsTest : public ::testing::Test {
protected:
    // The service reads the same clock object that the tests hold, so moving clockNow forward
    // moves its time as well.
    void SetUp() override { WallClock::SetCurrent(clockNow); }

    // Each call builds a new instance over the same folder, which is how the tests restart the app
    // or look at what the file holds.
    std::unique_ptr<LocalNotifications> Make(LocalNotifications::Settings settings = {}) {
        return std::make_unique<LocalNotifications>(dir.Path(), settings);
    }

    std::unique_ptr<LocalNotifications> MakeInitialized(NotificationMode mode = NotificationMode::QueueClearAndReschedule) {
        auto sdk = Make();
        auto init = sdk->InitializeAsync({{"game_channel0", "Game Channel", "Generic notifications"}}, mode);
        loop.Advance();
        // An EXPECT and not an ASSERT, because a fatal check cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(init.IsCompleted());
        return sdk;
    }

    // Counts from the device's local time, so the delivery time carries the three-hour offset. A
    // negative span gives a time that has already passed.
    LocalNotification At(TimeSpan fromNow, std::string title) const {
        LocalNotification notification;
        notification.title = std::move(title);
        notification.text = "body";
        notification.channelId = "game_channel0";
        notification.deliveryTime = clockNow->LocalNow() + fromNow;
        return notification;
    }

    static std::vector<std::string> Titles(const std::vector<LocalNotification>& list) {
        std::vector<std::string> titles;
        for (const auto& n : list) titles.push_back(n.title);
        return titles;
    }

    ManualClock clock;
    FrameLoop loop{clock};
    testing::TempDir dir;
    // Noon UTC on a device three hours ahead.
    std::shared_ptr<ManualWallClock> clockNow =
        std::make_shared<ManualWallClock>(*DateTime::FromCivil(2024, 1, 5, 12), 180);
};

TEST_F(LocalNotificationsTest, InitializationRegistersChannelsAndCompletesOnALaterFrame) {
    auto sdk = Make();
    int initialized = 0;
    auto subscription = sdk->OnInitialized.Subscribe([&] { ++initialized; });
    // Before initialization both calls answer with an empty optional, and nothing is scheduled.
    EXPECT_FALSE(sdk->CreateNotification().has_value());
    EXPECT_FALSE(sdk->Schedule(At(1h, "early")).has_value());
    std::vector<NotificationChannel> channels{{"game_channel0", "Game Channel", "Generic notifications"},
                                              {"news_channel2", "News Channel", "News feed notifications",
                                               NotificationImportance::Low}};
    auto init = sdk->InitializeAsync(channels, NotificationMode::QueueClearAndReschedule);
    // Initialization needs a frame of the loop before it completes.
    EXPECT_FALSE(init.IsCompleted());
    EXPECT_FALSE(sdk->IsInitialized());
    loop.Advance();
    EXPECT_TRUE(init.IsCompleted());
    EXPECT_TRUE(sdk->IsInitialized());
    EXPECT_EQ(initialized, 1);
    EXPECT_EQ(sdk->Channels(), channels);
    EXPECT_EQ(sdk->CreateNotification(), LocalNotification{});
}

TEST_F(LocalNotificationsTest, QueuedWhileInTheForegroundAndHandedOverWhenGoingToTheBackground) {
    auto sdk = MakeInitialized();
    auto id = sdk->Schedule(At(1h, "in an hour"));
    // The queue accepts any delivery time; the sorting out happens at the hand-over, where one
    // second ahead is dropped and two seconds ahead is kept.
    sdk->Schedule(At(1s, "too soon"));
    sdk->Schedule(At(-1h, "past"));
    sdk->Schedule(At(2s, "just in time"));
    ASSERT_TRUE(id.has_value());
    EXPECT_EQ(Titles(sdk->Queued()), (std::vector<std::string>{"in an hour", "too soon", "past", "just in time"}));
    EXPECT_TRUE(sdk->PendingWithSystem().empty());

    sdk->OnBackgrounded();
    EXPECT_TRUE(sdk->Queued().empty());
    EXPECT_EQ(Titles(sdk->PendingWithSystem()), (std::vector<std::string>{"in an hour", "just in time"}));
    sdk->Schedule(At(3h, "while away"));
    EXPECT_EQ(sdk->PendingWithSystem().size(), 3u) << "in the background it goes to the system at once";

    // After 90 minutes the notifications due in an hour and in two seconds are displayed. The one
    // due in three hours is still pending and is cleared on return, as it was not marked for
    // rescheduling.
    clockNow->Advance(90min);
    sdk->OnForegrounded();
    EXPECT_EQ(Titles(sdk->Displayed()), (std::vector<std::string>{"in an hour", "just in time"}));
    EXPECT_TRUE(sdk->PendingWithSystem().empty()) << "foregrounding clears what is pending";
    EXPECT_TRUE(sdk->Queued().empty());
}

TEST_F(LocalNotificationsTest, OnlyNotificationsMarkedForReschedulingComeBackAfterTheClear) {
    auto sdk = MakeInitialized();
    auto kept = sdk->Schedule(At(2h, "kept"));
    sdk->Schedule(At(2h, "dropped"));
    EXPECT_TRUE(sdk->SetReschedule(*kept, true));
    // An unknown id is reported as false and changes nothing else.
    EXPECT_FALSE(sdk->SetReschedule(999, true));
    sdk->OnBackgrounded();
    // No time has passed, so neither notification is due. Both are cleared from the system, and
    // the marked one returns to the queue to be handed over again next time.
    sdk->OnForegrounded();
    EXPECT_EQ(Titles(sdk->Queued()), std::vector<std::string>{"kept"});
    EXPECT_TRUE(sdk->PendingWithSystem().empty());
    sdk->OnBackgrounded();
    EXPECT_EQ(Titles(sdk->PendingWithSystem()), std::vector<std::string>{"kept"});
}

TEST_F(LocalNotificationsTest, TheImmediateModeHandsEverythingOverAtOnce) {
    auto sdk = MakeInitialized(NotificationMode::Immediate);
    sdk->Schedule(At(1h, "now"));
    EXPECT_TRUE(sdk->Queued().empty());
    EXPECT_EQ(Titles(sdk->PendingWithSystem()), std::vector<std::string>{"now"});
    // A trip to the background and back leaves the pending list alone in this mode, unlike in the
    // mode with a queue.
    sdk->OnBackgrounded();
    sdk->OnForegrounded();
    EXPECT_EQ(Titles(sdk->PendingWithSystem()), std::vector<std::string>{"now"});
}

TEST_F(LocalNotificationsTest, CancelAllEmptiesTheQueueTheSystemAndTheDisplayed) {
    auto sdk = MakeInitialized();
    sdk->Schedule(At(1h, "shown"));
    sdk->Schedule(At(5h, "pending"));
    sdk->OnBackgrounded();
    clockNow->Advance(2h);
    // Two hours on, the notification due after one hour is displayed and the one due after five
    // stays pending.
    sdk->DeliverDue();
    // The app is still in the background, so this one goes straight to the system and joins the
    // other pending one.
    sdk->Schedule(At(1h, "late"));
    EXPECT_EQ(sdk->Displayed().size(), 1u);
    sdk->CancelAll();
    EXPECT_TRUE(sdk->Queued().empty());
    EXPECT_TRUE(sdk->PendingWithSystem().empty());
    EXPECT_TRUE(sdk->Displayed().empty());
    EXPECT_TRUE(Make()->PendingWithSystem().empty()) << "the file is emptied too";
}

// Sets the optional fields on one notification and leaves them unset on the other, so the file has
// to carry both forms. The quotes in the text check that it is escaped.
TEST_F(LocalNotificationsTest, TheScheduleSurvivesARestartThroughItsFile) {
    auto full = At(3h, "Ready");
    full.text = "Chapter 2 opens \"now\"";
    full.smallIcon = "icon_small";
    full.largeIcon = "icon_large";
    full.badgeNumber = 3;
    std::vector<LocalNotification> pending;
    {
        auto sdk = MakeInitialized();
        auto id = sdk->Schedule(full);
        sdk->SetReschedule(*id, true);
        sdk->Schedule(At(1h, "plain"));
        sdk->OnBackgrounded();
        // Copied out, because the instance is destroyed at the end of this block.
        pending = sdk->PendingWithSystem();
    }
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_TRUE(pending[0].reschedule);
    EXPECT_EQ(pending[0].badgeNumber, 3);

    auto sdk = Make();
    EXPECT_EQ(sdk->PendingWithSystem(), pending);
    EXPECT_EQ(sdk->Channels().size(), 1u);
    EXPECT_FALSE(sdk->IsInitialized()) << "the service is initialized again every run";
    std::ifstream in(dir / LocalNotifications::kFileName);
    auto json = nlohmann::json::parse(in);
    // Noon UTC is 15:00 on the device, and three hours later is 18:00, written with the device's
    // own offset.
    EXPECT_EQ(json["pending"][0]["deliveryTime"], "2024-01-05T18:00:00+03:00");
    // The second notification has no badge number, which is stored as an explicit null.
    EXPECT_EQ(json["pending"][1]["badgeNumber"], nullptr);

    // The queue is kept the same way, and ids go on from where the last run stopped.
    sdk->InitializeAsync({}, NotificationMode::QueueClearAndReschedule).Forget();
    loop.Advance();
    auto id = sdk->Schedule(At(5h, "queued"));
    // An id used again could refer to a notification from the last run that is still pending.
    EXPECT_GT(*id, pending[1].id);
    // The queue is on disk as soon as Schedule returns: the new instance reads it while the first
    // one is still alive.
    EXPECT_EQ(Make()->Queued(), sdk->Queued());
}

TEST_F(LocalNotificationsTest, TextThatIsNotUtf8IsKeptWithReplacementCharacters) {
    {
        auto sdk = MakeInitialized(NotificationMode::Immediate);
        // The byte 0xFF cannot occur in UTF-8, and nlohmann's default dump throws on such text, so
        // it must be replaced before the file is written. The expected title holds U+FFFD in its
        // place.
        EXPECT_NO_THROW(sdk->Schedule(At(3h, "Pi\xffp")));
    }
    EXPECT_EQ(Titles(Make()->PendingWithSystem()), std::vector<std::string>{"Pi\xef\xbf\xbdp"});
}

TEST_F(LocalNotificationsTest, ADeliveryTimeIsReadAsATimeOnTheDeviceClock) {
    auto sdk = MakeInitialized(NotificationMode::Immediate);
    // 19:00 written in UTC means 19:00 on this device (16:00 UTC), not 22:00.
    auto evening = At(0h, "evening");
    // FromCivil without an offset gives a UTC time; only its clock reading of 19:00 is meant to
    // count.
    evening.deliveryTime = *DateTime::FromCivil(2024, 1, 5, 19);
    sdk->Schedule(evening);
    // 15:59 UTC is 18:59 on the device, one minute short of the delivery time.
    clockNow->SetUtcNow(*DateTime::FromCivil(2024, 1, 5, 15, 59));
    sdk->DeliverDue();
    EXPECT_TRUE(sdk->Displayed().empty());
    clockNow->Advance(1min);
    sdk->DeliverDue();
    EXPECT_EQ(Titles(sdk->Displayed()), std::vector<std::string>{"evening"});
}

TEST_F(LocalNotificationsTest, WhatCameDueWhileTheAppWasClosedIsDisplayedAtTheNextStart) {
    {
        auto sdk = MakeInitialized();
        sdk->Schedule(At(1h, "reminder"));
        sdk->OnBackgrounded();
    }
    clockNow->Advance(2h);
    // Construction alone sorts out what came due; neither initialization nor DeliverDue is called
    // before the check.
    auto sdk = Make();
    EXPECT_EQ(Titles(sdk->Displayed()), std::vector<std::string>{"reminder"});
    EXPECT_TRUE(sdk->PendingWithSystem().empty());
}

TEST_F(LocalNotificationsTest, ABrokenScheduleFileIsMovedAsideAndTheScheduleStartsEmpty) {
    // The first text is not valid JSON. The second one is, but its delivery time cannot be read,
    // and it must be treated in the same way.
    for (const char* contents : {"[1, 2", R"({"queued": [{"id": 1, "title": "t", "text": "x", "deliveryTime": "tomorrow"}]})"}) {
        std::ofstream(dir / LocalNotifications::kFileName) << contents;
        // A new capture for each case, so that the count of exactly one error does not include the
        // case before.
        ScopedLogCapture capture;
        auto sdk = Make();
        EXPECT_TRUE(sdk->Queued().empty()) << contents;
        EXPECT_TRUE(std::filesystem::exists(dir / "notifications.json.corrupt")) << contents;
        EXPECT_EQ(capture->Count(LogLevel::Error), 1u) << contents;
        // Removed so that the next case has to produce its own copy.
        std::filesystem::remove(dir / "notifications.json.corrupt");
    }
}

TEST_F(LocalNotificationsTest, ThePermissionRequestIsPendingUntilTheSetAnswerArrives) {
    struct Case {
        NotificationPermission answer;
        NotificationPermission afterwards;
    };
    for (const auto& c : std::vector<Case>{{NotificationPermission::Allowed, NotificationPermission::Allowed},
                                           {NotificationPermission::Denied, NotificationPermission::Denied},
                                           {NotificationPermission::Pending, NotificationPermission::Pending}}) {
        // An answer is stored in this file, and the next case would otherwise start with the
        // permission already decided.
        std::filesystem::remove(dir / LocalNotifications::kFileName);
        // The second setting is the delay of the answer in seconds: still pending at 0.4, answered
        // by 0.6.
        auto sdk = Make({c.answer, 0.5});
        std::vector<NotificationPermission> answers;
        auto subscription = sdk->OnPermissionAnswered.Subscribe([&](NotificationPermission p) { answers.push_back(p); });
        EXPECT_EQ(sdk->Permission(), NotificationPermission::NotRequested);
        auto request = sdk->RequestPermission();
        EXPECT_TRUE(request->IsPending());
        // Asking again while the prompt is open returns the same request object, not a second one.
        EXPECT_EQ(sdk->RequestPermission(), request) << "one prompt at a time";
        loop.AdvanceSeconds(0.4);
        EXPECT_TRUE(request->IsPending());
        loop.AdvanceSeconds(0.2);
        EXPECT_EQ(request->Status(), c.afterwards) << ToString(c.answer);
        EXPECT_EQ(sdk->Permission(), c.afterwards);
        // An answer of Pending stands for a user who has not decided, so the event is not raised.
        EXPECT_EQ(answers.size(), c.answer == NotificationPermission::Pending ? 0u : 1u);
    }
}

TEST_F(LocalNotificationsTest, AnAnsweredPermissionIsRememberedAndNotAskedAgain) {
    {
        auto first = Make({NotificationPermission::Denied, 0});
        first->RequestPermission();
        // With a delay of zero, one frame is enough for the answer to arrive and be stored.
        loop.Advance();
    }
    // These settings would answer Allowed, so a result of Denied can only come from the file.
    auto sdk = Make({NotificationPermission::Allowed, 0});
    EXPECT_EQ(sdk->Permission(), NotificationPermission::Denied);
    auto request = sdk->RequestPermission();
    // The request is complete when it is returned; the loop does not advance here.
    EXPECT_EQ(request->Status(), NotificationPermission::Denied);
}

}  // namespace
}  // namespace orvane
