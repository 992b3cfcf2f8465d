/*
 * Plays small script files from a temporary folder and compares what they print, what they log and
 * how many commands each frame runs. Test commands take the place of the real ones in the
 * registry, which creates them by type, so they report through two process-wide records that the
 * fixture clears before each test. With skip on, lines don't wait for input and a script runs
 * until it ends or uses up the frame's command budget. Without it, each printed line holds the
 * script until Continue. Frames pass only when a test advances the loop.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <sstream>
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

// One list for the whole process, because a command object has no link to the test that runs it.
// It keeps its lines until someone clears it.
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
        // Recorded before the wait below, so a line is already in the list while the player is
        // still held at it.
        Printed().push_back(Author.HasValue() ? Author.Value() + ": " + text : text);
        co_await Player().WaitForContinueAsync(token);
    }
};

class FailingCommand : public Command {
public:
    // The co_return can't be reached, but it is what makes this function a coroutine. Without it
    // the exception would leave the call directly instead of through the Task.
    Task<> ExecuteAsync(CancellationToken) override {
        throw std::runtime_error("kaput");
        co_return;
    }
};

// Counts the frames it runs in. A player that never gives the frame back would spin here forever
// (and a `@gosub` recursion would eat the memory), so the tick stops the player itself when one
// frame has run far more commands than the budget allows.
struct Ticks {
    int total = 0;
    // No real frame has number -1, so the first tick always opens a new count.
    int64_t frame = -1;
    int inFrame = 0;
    // The highest count any frame reached, kept after the per-frame count starts over.
    int mostInAFrame = 0;
    bool runaway = false;
};

Ticks& TickCounts() {
    static Ticks ticks;
    return ticks;
}

class TickCommand : public Command {
public:
    Task<> ExecuteAsync(CancellationToken) override {
        auto& ticks = TickCounts();
        ++ticks.total;
        if (ticks.frame != Time::FrameCount()) {
            ticks.frame = Time::FrameCount();
            ticks.inFrame = 0;
        }
        // Counts this tick first and compares after, so the highest value includes it.
        ticks.mostInAFrame = std::max(ticks.mostInAFrame, ++ticks.inFrame);
        // The tests demand at most one budget a frame. The limit here is three times that, so a
        // slight overrun fails a check in the ordinary way, and only a loop that really won't let
        // go is cut off.
        if (ticks.inFrame > 3 * ScriptPlayer::kCommandsPerFrame) {
            ticks.runaway = true;
            Player().Stop();
        }
        co_return;
    }
};

class ScriptPlayerTest : public ::testing::Test {
protected:
    // The members, the player among them, already exist when these registrations run, so the
    // commands must be in the registry before a script plays, not before the player is made.
    ScriptPlayerTest() {
        Printed().clear();
        CommandRegistry::Register<RecordingPrint>("print", "RecordingPrint");
        CommandRegistry::Register<FailingCommand>("boom", "FailingCommand");
        CommandRegistry::Register<TickCommand>("tick", "TickCommand");
        TickCounts() = {};
        std::filesystem::create_directories(dir.Path() / "scripts");
    }

    void WriteScript(const std::string& name, const std::string& text) {
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before the player reads it.
        std::ofstream(dir.Path() / "scripts" / (name + ".script")) << text;
    }

    std::vector<std::string> PlayToEnd(const std::string& name) {
        player.SetSkipActive(true);
        // The task completes once play has begun, not when the script ends; a script that loops
        // forever completes it too. The end is checked through IsPlaying after a few frames.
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
    // Declared last and so destroyed first, while the variables and the folder it was given still
    // exist.
    ScriptPlayer player{variables, nullptr, nullptr, dir.Path()};
};

struct TranscriptCase {
    const char* name;
    const char* script;
    std::vector<std::string> transcript;
};

TEST_F(ScriptPlayerTest, ScriptsProduceTheirTranscripts) {
    // In the condition case y starts at 1, so "if:y>3" skips the set to 5, while "if:y==1" lets z
    // become 7: "z=7 y=1". In the nested case the inner else belongs to the inner if, and the
    // outer block goes on after it.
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
        // A call that failed left no return address behind, or the '@return' replays "after".
        {"gosub_to_missing_label", "@gosub .nowhere\nafter\n@return\nend\n", {"after", "end"}},
        {"stop", "first\n@stop\nnever\n", {"first"}},
        {"cross_script_goto", "here\n@goto other.start\n", {"here", "there"}},
    };
    // The jump goes to the label, so the line above it must not be printed.
    WriteScript("other", "nothing\n# start\nthere\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The same player and variables serve all the cases, and nothing here clears the
        // variables, so a new case should set each one it reads.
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
    // The next line is printed inside this call, with no frame between.
    player.Continue();
    EXPECT_EQ(Printed(), (std::vector<std::string>{"one", "two"}));
    // Spots count lines from 1, so the second line is 2. The saved position in a later test counts
    // from 0.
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
    // One second takes 60 frames of the loop's default step, so after 59 the wait must still hold.
    loop.Advance(59);
    EXPECT_TRUE(Printed().empty());
    loop.Advance(1);
    EXPECT_EQ(Printed(), std::vector<std::string>{"after"});
    // By now the script waits for input at "after", and stopping has to end that wait too.
    player.Stop();
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_FALSE(player.IsWaitingForInput());
}

TEST_F(ScriptPlayerTest, ThePositionResumesAtAWaitingCommand) {
    WriteScript("resume", "one\ntwo\nthree\n");
    auto started = player.PreloadAndPlayAsync("resume");
    player.Continue();
    auto position = player.SavePosition();
    // The saved line is the one that waits, counted from 0, so "two" is 1. Saving the line after
    // it would lose "two" for a player who hasn't finished reading it.
    EXPECT_EQ(position["line"], 1);
    player.Stop();
    // Cleared so that the list shows only what the restore prints: the waiting line once more, and
    // not "one".
    Printed().clear();
    auto restored = player.RestorePositionAsync(position);
    EXPECT_EQ(Printed(), std::vector<std::string>{"two"});
}

struct RunawayCase {
    const char* name;
    const char* script;
    bool stops;             // the player ends the script itself
    std::string errorLine;  // an error line it must write; empty for none
};

// Loops that never wait give the frame back after the budget, so the game still reads commands
// (here: the stop a quit makes); a recursion stops at the depth limit instead of eating memory.
TEST_F(ScriptPlayerTest, ScriptsThatNeverWaitGiveTheFrameBackOrStop) {
    const std::string tooDeep = "'@gosub' nested deeper than " + std::to_string(ScriptPlayer::kMaxGosubDepth) +
                                " calls; the script stops";
    const std::vector<RunawayCase> cases = {
        {"goto_own_label", "# top\n@tick\n@goto .top\n", false, ""},
        {"goto_over_skipped_lines", "# top\nA: a line\n@tick\n@set x = 1\n@goto .top\n", false, ""},
        {"goto_between_scripts", "# top\n@tick\n@goto bounce\n", false, ""},
        {"error_inside_a_loop", "# top\n@tick\n@boom\n@goto .top\n", false, "error_inside_a_loop:3: kaput"},
        {"gosub_recursion", "# sub\n@tick\n@gosub .sub\n", true, "gosub_recursion:3: " + tooDeep},
        {"gosub_recursion_through_another_script", "# sub\n@tick\n@gosub recurse_back.in\n@return\n", true,
         "gosub_recursion_through_another_script:3: " + tooDeep},
    };
    // These two files jump back into cases by script name, so renaming such a case means changing
    // the text here too.
    WriteScript("bounce", "@tick\n@goto goto_between_scripts.top\n");
    WriteScript("recurse_back", "# in\n@tick\n@gosub gosub_recursion_through_another_script.sub\n@return\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A capture for each case keeps the errors of one loop out of the error count of the next.
        ScopedLogCapture capture;
        TickCounts() = {};
        WriteScript(c.name, c.script);
        player.SetSkipActive(true);
        auto started = player.PreloadAndPlayAsync(c.name);
        EXPECT_TRUE(started.IsCompletedSuccessfully());
        std::vector<int> ticksAfterFrame;
        for (int frame = 0; frame < 3; ++frame) {
            loop.Advance();
            ticksAfterFrame.push_back(TickCounts().total);
        }
        EXPECT_FALSE(TickCounts().runaway);
        EXPECT_LE(TickCounts().mostInAFrame, ScriptPlayer::kCommandsPerFrame);
        if (c.stops) {
            EXPECT_FALSE(player.IsPlaying());
            // Even after the depth limit ended the script, the saved return addresses must not
            // exceed it.
            EXPECT_TRUE(player.SavePosition()["returns"].size() <= ScriptPlayer::kMaxGosubDepth);
        } else {
            EXPECT_TRUE(player.IsPlaying());
            // Totals are taken after each frame and must keep rising; equal ones would mean the
            // script hangs after using up a budget.
            EXPECT_LT(ticksAfterFrame[0], ticksAfterFrame[1]);  // it goes on, frame by frame
            EXPECT_LT(ticksAfterFrame[1], ticksAfterFrame[2]);
        }
        if (!c.errorLine.empty()) {
            EXPECT_TRUE(capture->Contains(LogLevel::Error, c.errorLine)) << c.errorLine;
        }
        if (c.stops) {
            // The limit is reported once, not again for each call it leaves.
            EXPECT_EQ(capture->Count(LogLevel::Error), 1u);
        }
        player.Stop();
        EXPECT_FALSE(player.IsPlaying());
        int ticks = TickCounts().total;
        loop.Advance(2);
        EXPECT_EQ(TickCounts().total, ticks);  // nothing plays on after a stop
    }
}

TEST_F(ScriptPlayerTest, ALongSkippedScriptGoesOnOverFramesAndASaveBetweenResumesAtTheHeldLine) {
    // Three set lines more than one frame may run, so the script is cut once and finishes in the
    // next frame.
    constexpr int kLines = ScriptPlayer::kCommandsPerFrame + 3;
    std::ostringstream script;
    script << "@set n = 0\n";
    for (int i = 1; i < kLines; ++i) script << "@set n = n + 1\n";
    script << "done\n";
    WriteScript("long", script.str());
    player.SetSkipActive(true);
    auto started = player.PreloadAndPlayAsync("long");
    EXPECT_TRUE(player.IsPlaying());
    // The first command sets n to 0 and the rest of the budget adds 1 each. With a budget of 100,
    // n would be 99 here, the held line would be index 100, and the three sets left would bring n
    // to 102.
    EXPECT_EQ(variables.GetInt("n"), ScriptPlayer::kCommandsPerFrame - 1);
    auto position = player.SavePosition();
    EXPECT_EQ(position["line"], ScriptPlayer::kCommandsPerFrame);  // the first line not played yet
    loop.Advance();
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(variables.GetInt("n"), kLines - 1);
    EXPECT_EQ(Printed(), std::vector<std::string>{"done"});

    // A value the script couldn't have at this point shows where the restore begins. From the held
    // line three sets remain, so n ends at kLines + 3, the same as 2 * kLines minus the budget. A
    // restart from the top would set n to 0 first and end at kLines - 1.
    variables.Set("n", kLines);
    Printed().clear();
    auto restored = player.RestorePositionAsync(position);
    loop.Advance();
    EXPECT_EQ(variables.GetInt("n"), 2 * kLines - ScriptPlayer::kCommandsPerFrame);
    EXPECT_EQ(Printed(), std::vector<std::string>{"done"});
}

}  // namespace
}  // namespace orvane
