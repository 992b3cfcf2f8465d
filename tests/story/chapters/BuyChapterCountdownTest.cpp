/*
 * Checks how the buy card of CH1 counts down to its free opening, and that CH3, which has no such
 * countdown, does not open by time. The tests show the list, move the frame clock with Frames(),
 * which carries the fake server's time along, and then read the card's labels, the purchase state
 * or the start kept in PlayerPrefs. Shifting the server or switching it off separates the time
 * that has passed from the time the game knows.
 */
#include "ChapterListFixture.h"

#include "platform/engine/PlayerPrefs.h"

namespace orvane::chaptertest {
namespace {

constexpr double kHour = 3600;

class BuyChapterCountdownTest : public ChapterListFixture {
protected:
    // CH1 waits for its free opening; the list is shown.
    void ShowBuyCard() {
        // CH0 has to be completed first, because that puts CH1 up for sale; until then CH1 has a
        // lock card.
        Start();
        Complete("CH0");
        menu->Show();
    }
    std::string Timer() const { return LabelOf("CH1", "_timerTMP"); }
    bool ClockNoteShown() const { return LabelOf("CH1", "TextClock") != "(hidden)"; }
    bool Bought() const { return states->IsChapterPurchased(Get("CH1")); }
};

TEST_F(BuyChapterCountdownTest, ATrustedClockOpensTheChapterWhenItsCountdownEnds) {
    ShowBuyCard();
    EXPECT_EQ(Timer(), "01:00:00:00");
    EXPECT_EQ(PlayerPrefs::GetString("RemainingTimeCH1"), "2026-12-27T10:00:00+00:00") << "the start is the server's";
    Frames(23, kHour);
    EXPECT_EQ(Timer(), "00:01:00:00");
    EXPECT_FALSE(ClockNoteShown());
    EXPECT_FALSE(Bought());
    Frames(1, kHour);
    EXPECT_TRUE(Bought());
    EXPECT_EQ(Cards()[1], "CH1 UnlockChapterUI");
}

TEST_F(BuyChapterCountdownTest, AStaleClockShowsTheCountdownButOpensNothingUntilItIsTrustedAgain) {
    ShowBuyCard();
    server->offline = true;
    // 25 hours run one hour past the 24 of CH1, so the timer has to stop at zero.
    Frames(25, kHour);
    EXPECT_FALSE(Bought()) << "the moment has passed, but the clock cannot vouch for it";
    EXPECT_EQ(Timer(), "00:00:00:00");
    EXPECT_TRUE(ClockNoteShown());
    server->offline = false;
    Frames(1, 6);
    EXPECT_TRUE(Bought());
}

TEST_F(BuyChapterCountdownTest, TheDeviceClockAndItsZoneDoNotMoveTheCountdown) {
    server->shift = std::chrono::hours(2);  // the server is two hours later than the frame clock
    ShowBuyCard();
    // 30 hours is more than the whole countdown, so a timer that followed the device would be
    // over. Only the one-hour frame below counts: 24 - 1 = 23 hours left.
    device->Advance(std::chrono::hours(30));  // the player sets the device clock ahead
    device->SetLocalOffsetMinutes(-600);
    Frames(1, kHour);
    EXPECT_EQ(Timer(), "00:23:00:00");
    EXPECT_EQ(PlayerPrefs::GetString("RemainingTimeCH1"), "2026-12-27T12:00:00+00:00");
    EXPECT_FALSE(Bought());
}

TEST_F(BuyChapterCountdownTest, WithoutAnyServerReadingTheCountdownWaitsAndNothingOpens) {
    server->offline = true;
    ShowBuyCard();
    EXPECT_EQ(Timer(), "--:--:--:--");
    EXPECT_TRUE(ClockNoteShown());
    // These 30 hours are not deducted later: the first reading becomes the start, so the full 24
    // hours are still ahead.
    Frames(30, kHour);
    EXPECT_FALSE(Bought()) << "an opening moment that is not known is never reached";
    EXPECT_FALSE(PlayerPrefs::HasKey("RemainingTimeCH1"));
    server->offline = false;
    Frames(1, 6);
    EXPECT_EQ(Timer(), "01:00:00:00") << "the countdown starts with the first server time";
    EXPECT_FALSE(Bought());
}

TEST_F(BuyChapterCountdownTest, TheStartIsKeptAcrossRendersAndAStartThatDoesNotReadIsTakenAgain) {
    ShowBuyCard();
    Frames(10, kHour);
    menu->Hide();
    menu->Show();
    EXPECT_EQ(Timer(), "00:14:00:00");
    // Text that is not a time is replaced by the current server time, so the count goes from 14
    // hours back to 24.
    PlayerPrefs::SetString("RemainingTimeCH1", "soon");
    menu->Hide();
    menu->Show();
    EXPECT_EQ(Timer(), "01:00:00:00");
}

TEST_F(BuyChapterCountdownTest, AStampOnlyChapterNeverOpensByTime) {
    Start();
    Complete("CH0");
    Complete("CH1");
    Complete("CH2");
    menu->Show();
    EXPECT_EQ(LabelOf("CH3", "_timerTMP"), "(hidden)");
    EXPECT_EQ(LabelOf("CH3", "TextOpen"), "(hidden)");
    // CH3 has an OpeningTime of 24 as well, but its NoWaitTimer is set, so even 50 hours must not
    // buy it.
    Frames(50, kHour);
    EXPECT_FALSE(states->IsChapterPurchased(Get("CH3")));
}

}  // namespace
}  // namespace orvane::chaptertest
