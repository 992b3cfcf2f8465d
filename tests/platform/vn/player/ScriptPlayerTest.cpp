#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/FrameLoop.h"
#include "platform/engine/Log.h"
#include "platform/vn/ScriptPlayer.h"
#include "platform/vn/ScriptVariables.h"
#include "platform/vn/commands/CommandRegistry.h"
#include "support/TempDir.h"

namespace orvane {
namespace {

std::vector<std::string>& Printed() {
    static std::vector<std::string> lines;
    return lines;
}

// Stands in for the printer: records the line, then waits for the player to go on.
class RecordingPrint : public Command {
public:
    StringParameter Text{*this, "Text", "", Nameless};
    StringParameter Author{*this, "Author", "author"};
    Task<> ExecuteAsync(CancellationToken token) override {
        auto text = Player().LocalizeText(*this, Text.Value());
        Printed().push_back(Author.HasValue() ? Author.Value() + ": " + text : text);
        co_await Player().WaitForContinueAsync(token);
    }
};

class FailingCommand : public Command {
public:
    Task<> ExecuteAsync(CancellationToken) override {
        throw std::runtime_error("kaput");
        co_return;
    }
};

class ScriptPlayerTest : public ::testing::Test {
protected:
    ScriptPlayerTest() {
        Printed().clear();
        CommandRegistry::Register<RecordingPrint>("print", "RecordingPrint");
        CommandRegistry::Register<FailingCommand>("boom", "FailingCommand");
        std::filesystem::create_directories(dir.Path() / "scripts");
    }

    void WriteScript(const std::string& name, const std::string& text) {
        std::ofstream(dir.Path() / "scripts" / (name + ".script")) << text;
    }

    std::vector<std::string> PlayToEnd(const std::string& name) {
        player.SetSkipActive(true);
        auto started = player.PreloadAndPlayAsync(name);
        EXPECT_TRUE(started.IsCompletedSuccessfully());
        loop.Advance(5);
        EXPECT_FALSE(player.IsPlaying());
        return Printed();
    }

    ManualClock clock;
    FrameLoop loop{clock};
    testing::TempDir dir;
    ScriptVariables variables;
    ScriptPlayer player{variables, nullptr, nullptr, dir.Path()};
};

struct TranscriptCase {
    const char* name;
    const char* script;
    std::vector<std::string> transcript;
};

TEST_F(ScriptPlayerTest, ScriptsProduceTheirTranscripts) {
    const std::vector<TranscriptCase> cases = {
        {"labels_and_goto", "A: one\n@goto .skip\nnever\n# skip\ntwo\n", {"A: one", "two"}},
        {"blocks",
         "@set x = 2\n@if x == 1\none\n@elseif x == 2\ntwo\n@else\nthree\n@endif\nafter\n",
         {"two", "after"}},
        {"else_branch", "@if false\nno\n@elseif 1 > 2\nno\n@else\nyes\n@endif\n", {"yes"}},
        {"nested_blocks",
         "@set a = true\n@set b = false\n@if a\n@if b\nab\n@else\na only\n@endif\nstill a\n@endif\nend\n",
         {"a only", "still a", "end"}},
        {"interpolation", "@set name = \"Ann\"\n@set n = 2\nHello {name}, {n + 1} times!\n", {"Hello Ann, 3 times!"}},
        {"conditions_on_commands", "@set y = 1\n@set y = 5 if:y>3\n@set z = 7 if:y==1\nz={z} y={y}\n", {"z=7 y=1"}},
        {"gosub_and_return", "@gosub .sub\nback\n@stop\n# sub\nin sub\n@return\n", {"in sub", "back"}},
        {"stop", "first\n@stop\nnever\n", {"first"}},
        {"cross_script_goto", "here\n@goto other.start\n", {"here", "there"}},
    };
    WriteScript("other", "nothing\n# start\nthere\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Printed().clear();
        WriteScript(c.name, c.script);
        EXPECT_EQ(PlayToEnd(c.name), c.transcript);
    }
}

TEST_F(ScriptPlayerTest, PrintedLinesWaitForInputUntilSkipIsOn) {
    WriteScript("wait", "one\ntwo\nthree\n");
    auto started = player.PreloadAndPlayAsync("wait");
    EXPECT_TRUE(player.IsWaitingForInput());
    EXPECT_EQ(Printed(), std::vector<std::string>{"one"});
    loop.Advance(10);
    EXPECT_EQ(Printed().size(), 1u);
    player.Continue();
    EXPECT_EQ(Printed(), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(player.CurrentSpot().lineNumber, 2);
    player.SetSkipActive(true);  // also releases the line that waits
    EXPECT_EQ(Printed(), (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_FALSE(player.IsPlaying());
}

TEST_F(ScriptPlayerTest, AThrowingCommandIsReportedAndPlayGoesOn) {
    ScopedLogCapture capture;
    WriteScript("faulty", "before\n@boom\n@nosuch\n@set = oops\nafter\n");
    EXPECT_EQ(PlayToEnd("faulty"), (std::vector<std::string>{"before", "after"}));
    EXPECT_TRUE(capture->Contains(LogLevel::Error, "faulty:2: kaput"));
    EXPECT_TRUE(capture->Contains(LogLevel::Error, "faulty:3: Unknown command '@nosuch'"));
    EXPECT_TRUE(capture->ContainsSubstring(LogLevel::Error, "faulty:4:"));
}

TEST_F(ScriptPlayerTest, WaitCountsGameTimeAndStopEndsTheWait) {
    WriteScript("timed", "@wait 1\nafter\n");
    auto started = player.PreloadAndPlayAsync("timed");
    loop.Advance(59);
    EXPECT_TRUE(Printed().empty());
    loop.Advance(1);
    EXPECT_EQ(Printed(), std::vector<std::string>{"after"});
    player.Stop();
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_FALSE(player.IsWaitingForInput());
}

TEST_F(ScriptPlayerTest, ThePositionResumesAtAWaitingCommand) {
    WriteScript("resume", "one\ntwo\nthree\n");
    auto started = player.PreloadAndPlayAsync("resume");
    player.Continue();
    auto position = player.SavePosition();
    EXPECT_EQ(position["line"], 1);
    player.Stop();
    Printed().clear();
    auto restored = player.RestorePositionAsync(position);
    EXPECT_EQ(Printed(), std::vector<std::string>{"two"});
}

}  // namespace
}  // namespace orvane
