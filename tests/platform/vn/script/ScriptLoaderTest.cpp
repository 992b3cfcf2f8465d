/*
 * Runs ScriptLoader over real files in a temporary folder, covering listing, loading and the
 * refusal of bad names. The fixture's Write puts files under the scripts subfolder, and the
 * loader, built on the parent folder, finds them by path without the .script ending. Failures are
 * checked through captured log text as well as return values, so a capture has to start before the
 * Load it watches.
 */
#include "platform/vn/script/ScriptLoader.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/engine/Log.h"
#include "support/TempDir.h"

namespace orvane {
namespace {

class ScriptLoaderTest : public ::testing::Test {
protected:
    void Write(const std::string& relative, const std::string& text) {
        const auto path = content_.Path() / "scripts" / relative;
        std::filesystem::create_directories(path.parent_path());
        // Binary mode keeps "\r\n" as written, and the temporary stream closes at the end of this
        // statement, before a test loads the file.
        std::ofstream(path, std::ios::binary) << text;
    }

    testing::TempDir content_;
    // Built from content_, so it must stay declared after it.
    ScriptLoader loader_{content_.Path()};
};

TEST_F(ScriptLoaderTest, ListsScriptNamesSortedWithFolders) {
    Write("CH2.script", "Two.");
    Write("CH1.script", "One.");
    Write("CH3.Main.script", "Three.");
    Write("side/CH1a.script", "Side.");
    Write("notes.txt", "not a script");
    Write("CH1.script.bak", "not a script");
    // Only the final .script is cut off, so CH3.Main keeps its dot.
    EXPECT_EQ(loader_.ListNames(), (std::vector<std::string>{"CH1", "CH2", "CH3.Main", "side/CH1a"}));
    EXPECT_TRUE(loader_.Exists("side/CH1a"));
    EXPECT_FALSE(loader_.Exists("notes"));
}

TEST_F(ScriptLoaderTest, ListsNothingWithoutAFolder) { EXPECT_TRUE(loader_.ListNames().empty()); }

TEST_F(ScriptLoaderTest, LoadsAndNamesTheScript) {
    Write("CH3.Main.script", "# start\r\nTovren: Hi. #l001\r\n");
    ScopedLogCapture capture;
    const auto script = loader_.Load("CH3.Main");
    ASSERT_TRUE(script);
    EXPECT_EQ(script->Name(), "CH3.Main");
    EXPECT_EQ(script->Lines().size(), 2u);
    EXPECT_EQ(script->FindLabel("start"), 0u);
    EXPECT_TRUE(capture->Lines().empty());
}

TEST_F(ScriptLoaderTest, LogsParseErrorsAndStillGivesTheScript) {
    Write("CH1.script", "Fine.\n@endif\nAlso fine.");
    ScopedLogCapture capture;
    const auto script = loader_.Load("CH1");
    ASSERT_TRUE(script);
    EXPECT_EQ(script->Lines().size(), 2u);
    EXPECT_TRUE(capture->Contains(LogLevel::Error, "CH1:2:1: '@endif' without '@if'"));
}

TEST_F(ScriptLoaderTest, RefusesMissingScriptsAndNamesThatLeaveTheFolder) {
    Write("CH1.script", "One.");
    // Sits one level above scripts, so '../secret' would reach a real file if the name were
    // accepted.
    std::ofstream(content_.Path() / "secret.script") << "Outside.";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"missing", "Script 'missing' not found"},
        {"side", "Script 'side' not found"},
        {"../secret", "Invalid script name '../secret'"},
        {"/etc/passwd", "Invalid script name '/etc/passwd'"},
        {"a//b", "Invalid script name 'a//b'"},
        {"./CH1", "Invalid script name './CH1'"},
        {"..\\secret", "Invalid script name '..\\secret'"},
        {"", "Invalid script name ''"},
    };
    for (const auto& [name, message] : cases) {
        // A fresh capture per case keeps an earlier message from satisfying this one.
        ScopedLogCapture capture;
        EXPECT_FALSE(loader_.Load(name)) << name;
        EXPECT_FALSE(loader_.Exists(name)) << name;
        EXPECT_TRUE(capture->Contains(LogLevel::Error, message)) << name;
    }
}

}  // namespace
}  // namespace orvane
