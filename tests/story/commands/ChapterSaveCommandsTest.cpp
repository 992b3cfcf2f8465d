// `save`, `autosave` and `resetChapter` against the chapter's working saves: the save runs on
// after the script has moved on, and a save that fails is still logged with its line.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "StoryCommandsFixture.h"
#include "platform/vn/commands/StateCommands.h"

namespace orvane {
namespace {

class ChapterSaveCommandsTest : public testing::StoryCommandsFixture {
protected:
    // Keeps the error lines in the order they were captured and drops the other levels. Tests can
    // then compare the whole list and notice an unexpected error as well as a missing one.
    std::vector<std::string> Errors(ScopedLogCapture& capture) {
        std::vector<std::string> errors;
        for (const auto& line : capture->Lines()) {
            if (line.level == LogLevel::Error) errors.push_back(line.text);
        }
        return errors;
    }
};

TEST_F(ChapterSaveCommandsTest, SaveWritesTheWorkingSaveWhileAutosaveAllowsIt) {
    struct Case {
        const char* name;
        std::string script;
        // Whether a save under the chapter's own name exists once the script has ended.
        bool saved;
        // The service's switch after the script. It is checked apart from `saved`, because
        // `@autosave` changes the switch and not the save itself.
        bool savingAvailable;
    };
    const std::vector<Case> cases = {
        {"save", "@save", true, true},
        {"save ignores a save name", "@save Elsewhere", true, true},
        {"bare autosave switches saving off", "@autosave\n@save", false, false},
        {"autosave false switches saving off", "@autosave false\n@save", false, false},
        {"autosave true switches it back on", "@autosave\n@autosave true\n@save", true, true},
    };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A chapter of its own per case: a chapter with a working save would resume it.
        const std::string chapter = "Chapter" + std::to_string(index++);
        // The switch belongs to the service and outlives a script. The third and fourth cases
        // leave it off, which would make the fifth start from the wrong state.
        chapters().SetSavingAvailable(true);
        ScopedLogCapture capture;

        PlayChapter(chapter, c.script + "\n@set wentOn = true\n");
        EXPECT_TRUE(variables().GetBool("wentOn"));
        // The script does not wait for `@save`, so `wentOn` can be true while the save is still
        // being written. The existence checks below need it finished.
        Settle();

        EXPECT_EQ(state().SaveExists(chapter), c.saved);
        // The name given to `@save` is ignored: neither "Elsewhere" nor the engine's default save
        // may appear, whichever case ran.
        EXPECT_FALSE(state().SaveExists("Elsewhere"));
        EXPECT_FALSE(state().SaveExists(SaveGame::kDefaultSaveName));
        EXPECT_EQ(chapters().IsSavingAvailable(), c.savingAvailable);
        EXPECT_EQ(Errors(capture), std::vector<std::string>{});
    }
}

TEST_F(ChapterSaveCommandsTest, ASaveWithoutACurrentChapterIsLoggedWithItsLine) {
    ASSERT_TRUE(chapters().Chapter().empty());
    WriteScript("loose", "@set before = true\n@save\n@set wentOn = true\n");
    ScopedLogCapture capture;

    // Played straight through the script player and not through ChapterService::Load, so there is
    // no current chapter to save under.
    Run(player().PreloadAndPlayAsync("loose"));
    Settle();

    EXPECT_TRUE(variables().GetBool("wentOn"));
    // The prefix is the script's name and the line counted from 1: `@save` is the second line of
    // "loose", which gives "loose:2".
    EXPECT_EQ(Errors(capture), std::vector<std::string>{"loose:2: Chapter has not been appointed"});
}

TEST_F(ChapterSaveCommandsTest, AnEngineSaveThatFailsIsLoggedWithItsLine) {
    // Adds a part to the game state whose writer throws, so that collecting the state for a save
    // fails. Its reader does nothing.
    auto broken = state().AddGameStatePart(
        "broken", []() -> nlohmann::json { throw std::runtime_error("disk full"); },
        [](const nlohmann::json&) { return CompletedTask(); });
    ScopedLogCapture capture;

    PlayChapter("CH1", "@save\n@set wentOn = true\n");
    Settle();

    EXPECT_TRUE(variables().GetBool("wentOn"));
    // The failure leaves no save behind under the chapter's name, while the script above still
    // reached its last line.
    EXPECT_FALSE(state().SaveExists("CH1"));
    EXPECT_TRUE(capture->Contains(LogLevel::Error, "CH1:1: Failed to save chapter CH1"));
}

TEST_F(ChapterSaveCommandsTest, ResetChapterDeletesTheNamedSave) {
    struct Case {
        const char* name;
        std::string script;
        // Whether the save "Old" is still there after the command. It is written before each case,
        // so a deletion by an earlier case cannot affect the result.
        bool oldRemains;
        std::vector<std::string> errors;
    };
    const std::vector<Case> cases = {
        {"the named save", "@resetChapter Old", false, {}},
        {"a name without a save", "@resetChapter Nothing", true, {}},
        {"no name", "@resetChapter", true, {"Reset2:1: Missing required parameter 'ChapterName' of '@resetChapter'"}},
    };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The index becomes part of the expected text: the third case has index 2, is played as
        // "Reset2", and so its error starts with "Reset2:1".
        const std::string chapter = "Reset" + std::to_string(index++);
        ASSERT_TRUE(Run(state().SaveGameAsync("Old")));
        Settle();
        // Starts after the preparatory save, so the exact comparison of errors covers the script
        // and what it left running.
        ScopedLogCapture capture;

        PlayChapter(chapter, c.script + "\n@set wentOn = true\n");
        Settle();

        EXPECT_TRUE(variables().GetBool("wentOn"));
        EXPECT_EQ(state().SaveExists("Old"), c.oldRemains);
        EXPECT_EQ(Errors(capture), c.errors);
    }
}

}  // namespace
}  // namespace orvane
