#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "core/GameSlotsService.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/TimeFormat.h"
#include "platform/vn/EngineTestFixture.h"
#include "story/ChapterOpeningReminder.h"
#include "story/ChapterStateService.h"
#include "story/ChaptersConfiguration.h"

namespace orvane {
namespace {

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
    ChapterOpeningReminderTest() { auto initializing = states.InitializeAsync(); }

    const Chapter& Get(const std::string& id) const { return *states.FindChapter(id); }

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
            states.SetSideChapterState(*chapter, before && !waiting ? ChapterStateEnum::Completed
                                                 : waiting         ? ChapterStateEnum::Unlock
                                                                   : ChapterStateEnum::Lock);
            if (waiting) before = false;
        }
        if (c.bought) states.BuyChapter(Get(c.waiting));
        if (*c.countdownOf) PlayerPrefs::SetString(std::string("RemainingTime") + c.countdownOf, TimeFormat::FormatIso8601(start));
        EXPECT_EQ(ChapterOpeningReminder::NextOpening(states), c.expected);
    }
}

TEST_F(ChapterOpeningReminderTest, AServerMomentBecomesTheDeviceNowPlusTheTimeLeft) {
    DateTime serverNow = *DateTime::FromCivil(2027, 1, 5, 9, 0);
    DateTime deviceNow = *DateTime::FromCivil(2027, 1, 5, 8, 50, 0, 0, 180);  // a device 10 minutes behind
    DateTime at = ChapterOpeningReminder::ToDeviceTime(serverNow + 3h, serverNow, deviceNow);
    EXPECT_EQ(at, deviceNow + 3h);
    EXPECT_EQ(at.OffsetMinutes(), 180);
}

}  // namespace
}  // namespace orvane
