/*
 * Runs the developer commands as typed lines against real balance and chapter services. Each test
 * has its own console with the commands registered on it, and judges a line by the wallet, the
 * chapter states, the stored preferences and the log. The log matters because a command may refuse
 * its argument and still count as executed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/BalanceTestFixture.h"
#include "core/GameSlotsService.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/sdk/DebugConsole.h"
#include "story/ChapterStateService.h"
#include "story/dev/ConsoleCommands.h"

namespace orvane {
namespace {

class ConsoleCommandsTest : public testing::BalanceFixture {
protected:
    // ChapterStateService names GameSlotsService as its dependency, so that one is added first,
    // and both are in place before Start. The game begins with 20 souls and 600 seconds.
    ConsoleCommandsTest() {
        Engine::AddService<GameSlotsService>();
        Engine::AddService<ChapterStateService, GameSlotsService>();
        ConsoleCommands::Register(console);
        Start(20, 600);
    }

    static ChapterStateService& States() { return Engine::GetService<ChapterStateService>(); }
    // The ID must belong to an existing chapter, because the result of FindChapter is dereferenced
    // without a check.
    std::string StateOf(const char* id) { return std::string(ToString(States().GetChapterState(*States().FindChapter(id)))); }

    DebugConsole console;
};

// Compares names, parameter types, descriptions and order exactly. The list has seven lines
// because help is included beside the six commands.
TEST_F(ConsoleCommandsTest, TheSixCommandsAreListedWithTheirParameters) {
    EXPECT_EQ(console.ListCommands(),
              (std::vector<std::string>{
                  "help - List the commands",
                  "AddSouls <souls:int> - Add souls to balance",
                  "AddTime <time:int> - Add time currency",
                  "ResetBuyChapter <chapterID:string> - Reset purchase timer for a chapter",
                  "unlockchapter <chapterID:string> - Complete previous chapters and unlock this one without playing them",
                  "playchapter <chapterID:string> - Unlock previous chapters and immediately start this one",
                  "playnode <nodeGuid:string> - Unlock the chapter and start it from the given Scenara node id",
              }));
}

TEST_F(ConsoleCommandsTest, CurrencyCommandsAddToTheWallet) {
    struct Case {
        const char* line;
        int souls, seconds;
        LogLevel level;
        const char* logged;  // what the balance service writes, if anything
    };
    // The rows build on each other: 20 + 50 = 70, then 75 souls, and 600 + 120 = 720 seconds.
    // Command names ignore case and a number may carry a plus sign. Zero and negative amounts
    // leave the wallet alone and are logged.
    const std::vector<Case> cases = {
        {"AddSouls 50", 70, 600, LogLevel::Info, nullptr},
        {"addsouls +5", 75, 600, LogLevel::Info, nullptr},
        {"AddTime 120", 75, 720, LogLevel::Info, nullptr},
        {"AddSouls 0", 75, 720, LogLevel::Warning, "Price with zero value"},
        {"AddSouls -5", 75, 720, LogLevel::Error, "Price with negative value"},
    };
    for (const auto& c : cases) {
        ScopedLogCapture capture;
        auto result = console.Execute(c.line);
        // Success means the line was understood and run, so it also holds for the two rows that
        // add nothing.
        EXPECT_TRUE(result.succeeded) << c.line;
        EXPECT_EQ(balance().Balance().SoulCurrency, c.souls) << c.line;
        EXPECT_EQ(balance().Balance().TimeCurrency, c.seconds) << c.line;
        if (c.logged) {
            EXPECT_TRUE(capture->Contains(c.level, c.logged)) << c.line;
        }
    }
    // Text that is no integer already fails in Execute, and the balance stays at 75.
    EXPECT_FALSE(console.Execute("AddSouls many").succeeded);
    EXPECT_EQ(balance().Balance().SoulCurrency, 75);
}

TEST_F(ConsoleCommandsTest, UnlockingCompletesTheChaptersBeforeAndAnUnknownIdChangesNothing) {
    ScopedLogCapture capture;
    // The ID is matched without regard to case, but the log repeats it as typed. The chapters
    // before CH2 become completed, whereas CH2 itself is just unlocked.
    EXPECT_TRUE(console.Execute("unlockchapter ch2").succeeded);
    EXPECT_EQ(StateOf("CH0"), "Completed");
    EXPECT_EQ(StateOf("CH1"), "Completed");
    EXPECT_EQ(StateOf("CH2"), "Unlock");
    EXPECT_TRUE(capture->Contains(LogLevel::Info, "Unlocked up to ch2"));

    console.Execute("unlockchapter CH9");
    EXPECT_TRUE(capture->Contains(LogLevel::Error, "Chapter 'CH9' not found"));
    EXPECT_EQ(StateOf("CH2"), "Unlock");
}

TEST_F(ConsoleCommandsTest, ResettingAPurchaseForgetsItsCountdown) {
    console.Execute("unlockchapter CH1");
    // Writes the countdown directly under the key made of the prefix and the chapter ID. With it
    // in place the chapter counts as purchased, which the assertion confirms first; otherwise the
    // final check could pass without the command doing anything.
    PlayerPrefs::SetString("RemainingTimeCH1", "2027-01-05T09:00:00Z");
    ASSERT_TRUE(States().IsChapterPurchased(*States().FindChapter("CH1")));
    console.Execute("ResetBuyChapter CH1");
    Settle();
    EXPECT_FALSE(PlayerPrefs::HasKey("RemainingTimeCH1"));
    EXPECT_FALSE(States().IsChapterPurchased(*States().FindChapter("CH1")));
}

// Three refusals share one capture, and each has its own message, so none can stand in for
// another.
TEST_F(ConsoleCommandsTest, PlayingFromANodeNeedsAStoryGraphChapterAndANode) {
    ScopedLogCapture capture;
    // The quotes keep the two spaces together as one argument. The console therefore accepts the
    // line, and the command itself finds the node ID blank.
    console.Execute("playnode \"  \"");  // always the story-graph chapter CH12
    Settle();
    EXPECT_TRUE(capture->Contains(LogLevel::Error, "Node id is empty."));
    // The typed command takes just a node, so other chapters are tried by calling the function
    // directly. The node ID is not blank here, which leaves the chapter as the reason for refusal.
    Run(ConsoleCommands::PlayChapterFromNodeAsync("CH1", "abc"));
    EXPECT_TRUE(capture->Contains(LogLevel::Error, "Chapter 'CH1' does not use a Scenara scene; cannot launch from a node."));
    Run(ConsoleCommands::PlayChapterFromNodeAsync("CH9", "abc"));
    EXPECT_TRUE(capture->Contains(LogLevel::Error, "Chapter 'CH9' not found"));
}

}  // namespace
}  // namespace orvane
