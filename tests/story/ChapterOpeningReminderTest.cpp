/*
 * Checks how the next chapter opening is found from stored progress and how it is moved onto the
 * device's clock. Chapter states live in a ChapterStateService, while the start of a countdown is
 * a PlayerPrefs string, and NextOpening needs both to agree before it names a moment. The last
 * test joins the parts: a hand-set device clock feeds a time source, the source feeds TimeService,
 * and the opening found in server time is turned back into device time. The wall clock is shared
 * through WallClock::Current, so it is set before the time service asks for the time.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "core/GameSlotsService.h"
#include "core/TimeConfiguration.h"
#include "core/TimeService.h"
#include "platform/engine/ManualWallClock.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/TimeFormat.h"
#include "platform/engine/WallClock.h"
#include "platform/vn/EngineTestFixture.h"
#include "story/ChapterOpeningReminder.h"
#include "story/ChapterStateService.h"
#include "story/ChaptersConfiguration.h"

namespace orvane {
namespace {

// A time server that runs a fixed span ahead of the device's clock.
class AheadSource final : public ITimeGet {
public:
    explicit AheadSource(TimeSpan ahead) : ahead_(ahead) {}
    Task<std::optional<DateTime>> TryGetTime(CancellationToken) override {
        // The device clock is read again at each request, so the answer follows whichever clock is
        // current then.
        co_return (WallClock::Current().UtcNow() + ahead_).ToUtc();
    }

private:
    TimeSpan ahead_;
};

using namespace std::chrono_literals;

Chapter MakeChapter(std::string id, int openingTime, bool noWaitTimer = false) {
    Chapter chapter;
    chapter.ID = id;
    chapter.OpeningTime = openingTime;
    chapter.StartScript = id;
    chapter.NoWaitTimer = noWaitTimer;
    return chapter;
}

class ChapterOpeningReminderTest : public testing::EngineFixture {
protected:
    // The task is held but not awaited; the tests use the service straight after this call.
    ChapterOpeningReminderTest() { auto initializing = states.InitializeAsync(); }

    const Chapter& Get(const std::string& id) const { return *states.FindChapter(id); }

    // Opening times are in hours: B's 24 gives start + 24h and C's 10 gives start + 10h. D has a
    // time too, but its flag rules a countdown out. The configuration and the slots stand before
    // the state service because members are built in the order they are declared.
    ChaptersConfiguration configuration{{MakeChapter("A", 0), MakeChapter("B", 24), MakeChapter("C", 10),
                                         MakeChapter("D", 5, true)}};
    GameSlotsService slots;
    ChapterStateService states{slots, configuration};
    const DateTime start = *DateTime::FromCivil(2027, 1, 5, 8);
};

TEST_F(ChapterOpeningReminderTest, TheFirstChapterWaitingWithAStoredCountdownGivesTheOpening) {
    struct Case {
        const char* name;
        const char* waiting;      // chapters before it Completed, this one Unlock
        const char* countdownOf;  // chapter whose countdown start is stored
        bool bought;
        std::optional<DateTime> expected;
    };
    const std::vector<Case> cases = {
        {"counting down", "B", "B", false, start + 24h},
        {"the countdown of a later chapter does not count", "B", "C", false, std::nullopt},
        {"no stored start yet", "B", "", false, std::nullopt},
        {"already bought", "B", "B", true, std::nullopt},
        {"a chapter further on", "C", "C", false, start + 10h},
        {"opens only for souls", "D", "D", false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::DeleteAll();
        bool before = true;
        for (const Chapter* chapter : states.AllChapters()) {
            bool waiting = chapter->ID == c.waiting;
            // With "C" waiting this gives A and B Completed, C Unlock and D Lock. The side-chapter
            // setter stores the state as given, so completing A here does not unlock or buy B.
            states.SetSideChapterState(*chapter, before && !waiting ? ChapterStateEnum::Completed
                                                 : waiting         ? ChapterStateEnum::Unlock
                                                                   : ChapterStateEnum::Lock);
            if (waiting) before = false;
        }
        // No step here sells the chapter again, so the cases that need B unbought stand before
        // this one.
        if (c.bought) states.BuyChapter(Get(c.waiting));
        // An empty name stores no key at all. The stored value is the start of the countdown, not
        // its end.
        if (*c.countdownOf) PlayerPrefs::SetString(std::string("RemainingTime") + c.countdownOf, TimeFormat::FormatIso8601(start));
        EXPECT_EQ(ChapterOpeningReminder::NextOpening(states), c.expected);
    }
}

TEST_F(ChapterOpeningReminderTest, AServerMomentBecomesTheDeviceNowPlusTheTimeLeft) {
    DateTime serverNow = *DateTime::FromCivil(2027, 1, 5, 9, 0);
    DateTime deviceNow = *DateTime::FromCivil(2027, 1, 5, 8, 50, 0, 0, 180);  // a device 10 minutes behind
    // Only the time left is carried over: 12:00 on the server is three hours away from 9:00, so
    // the device's 8:50 becomes 11:50.
    DateTime at = ChapterOpeningReminder::ToDeviceTime(serverNow + 3h, serverNow, deviceNow);
    EXPECT_EQ(at, deviceNow + 3h);
    EXPECT_EQ(at.OffsetMinutes(), 180);
}

TEST_F(ChapterOpeningReminderTest, TheRemindersClockIsTheServerClockWithItsOffsetNotTheDevices) {
    // A device three hours east of UTC; the server runs 40 minutes ahead of it and the tester has
    // moved the server clock on by an hour more.
    auto device = std::make_shared<ManualWallClock>(start, 180);
    WallClock::SetCurrent(device);
    TimeConfiguration timeConfiguration;
    TimeService time(timeConfiguration);
    time.AddSource(std::make_unique<AheadSource>(40min));
    time.AddOverheadServerTime(1h);
    auto initializing = time.InitializeAsync();
    // Gives the source at most three frames to answer, so one that stays silent fails the
    // assertion below and does not hang the test.
    for (int frame = 0; frame < 3 && !time.HasServerTime(); ++frame) loop.Advance();
    ASSERT_TRUE(time.HasServerTime());

    // B's countdown starts now on the server clock, as its card stores it.
    for (const Chapter* chapter : states.AllChapters()) {
        states.SetSideChapterState(*chapter, chapter->ID == "A" ? ChapterStateEnum::Completed
                                             : chapter->ID == "B" ? ChapterStateEnum::Unlock
                                                                  : ChapterStateEnum::Lock);
    }
    PlayerPrefs::SetString("RemainingTime" + Get("B").ID, TimeFormat::FormatIso8601(time.LocalTime()));

    auto clock = ChapterOpeningReminder::Clock(states, time);
    const DateTime serverNow = clock.serverNow();
    // The source's 40 minutes and the added hour make the server 100 minutes ahead of the device.
    EXPECT_EQ(serverNow, device->UtcNow() + 1h + 40min);
    auto opening = clock.nextOpening();
    ASSERT_TRUE(opening);
    // On the device the chapter opens 24 hours from now, whatever the two clocks read.
    const DateTime at = ChapterOpeningReminder::ToDeviceTime(*opening, serverNow, device->LocalNow());
    EXPECT_EQ(at, device->LocalNow() + 24h);
    EXPECT_EQ(at.OffsetMinutes(), 180);
    time.DestroyService();
}

}  // namespace
}  // namespace orvane
