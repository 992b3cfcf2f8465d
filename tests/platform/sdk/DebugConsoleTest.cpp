/*
 * Drives a DebugConsole through text lines and checks what ran, whether it succeeded and what it
 * answered. The fixture registers four commands whose handlers write into a shared list of calls,
 * so a test can tell a handler that ran from a line that was refused before it. Besides parsing,
 * the tests cover the help listing, the names that registration refuses, and removal, including a
 * command that removes itself while it runs.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/sdk/DebugConsole.h"

namespace orvane {
namespace {

class DebugConsoleTest : public ::testing::Test {
protected:
    // The handlers capture the fixture and append the values they were given, so an entry in calls
    // proves both that the command ran and how its arguments were parsed.
    void SetUp() override {
        // The template arguments set the type each word is parsed into, and the list of names
        // pairs with them by position; both appear in error texts and in the help, as in "souls:
        // int".
        console.Register<int>("AddSouls", "Add souls to balance", {"souls"},
                              [this](int souls) { calls.push_back("AddSouls " + std::to_string(souls)); });
        console.Register<std::string>("ResetBuyChapter", "Reset purchase timer for a chapter", {"chapterID"},
                                      [this](const std::string& id) { calls.push_back("ResetBuyChapter [" + id + "]"); });
        // std::to_string prints a float with six decimals, which is why "tune 1.5 true" is
        // expected as "tune 1.500000 fast".
        console.Register<float, bool>("tune", "", {"speed", "fast"}, [this](float speed, bool fast) {
            calls.push_back("tune " + std::to_string(speed) + (fast ? " fast" : " slow"));
        });
        // An exception from a handler has to come back as a failed result that carries its text,
        // not leave Execute.
        console.Register<>("boom", "Always fails", {}, [] { throw std::runtime_error("no chapter service"); });
    }

    DebugConsole console;
    std::vector<std::string> calls;
};

TEST_F(DebugConsoleTest, LinesAreParsedIntoTypedArgumentsOrAnsweredWithAClearError) {
    struct Case {
        std::string line;
        std::string call;   // what ran, empty for nothing
        std::string error;  // the one error line, empty for success
    };
    // Names match in any letter case, quotes keep spaces inside one argument, and a blank line
    // succeeds without running a command. 99999999999 is made of digits but exceeds the range of a
    // 32-bit int, so it gets the same answer as "abc".
    const std::vector<Case> cases{
        {"AddSouls 100", "AddSouls 100", ""},
        {"  addsouls\t+7  ", "AddSouls 7", ""},
        {"AddSouls -5", "AddSouls -5", ""},
        {"ResetBuyChapter \"Chapter 2\"", "ResetBuyChapter [Chapter 2]", ""},
        {R"(ResetBuyChapter "say \"hi\" \\o/")", R"(ResetBuyChapter [say "hi" \o/])", ""},
        {"ResetBuyChapter \"\"", "ResetBuyChapter []", ""},
        {"tune 1.5 true", "tune 1.500000 fast", ""},
        {"tune -2 0", "tune -2.000000 slow", ""},
        {"tune 3 FALSE", "tune 3.000000 slow", ""},
        {"", "", ""},
        {"   ", "", ""},
        {"AddSoul 1", "", "Unknown command 'AddSoul'. Type 'help' to list the commands."},
        {"AddSouls", "", "'AddSouls' takes 1 argument (souls: int), got 0."},
        {"AddSouls 1 2", "", "'AddSouls' takes 1 argument (souls: int), got 2."},
        {"boom now", "", "'boom' takes 0 arguments, got 1."},
        {"tune 1", "", "'tune' takes 2 arguments (speed: float, fast: bool), got 1."},
        {"AddSouls abc", "", "'AddSouls': argument 'souls' must be an int, not 'abc'."},
        {"AddSouls 1.5", "", "'AddSouls': argument 'souls' must be an int, not '1.5'."},
        {"AddSouls 99999999999", "", "'AddSouls': argument 'souls' must be an int, not '99999999999'."},
        {"tune fast 1", "", "'tune': argument 'speed' must be a float, not 'fast'."},
        {"tune nan 1", "", "'tune': argument 'speed' must be a float, not 'nan'."},
        {"tune 1 yes", "", "'tune': argument 'fast' must be a bool, not 'yes'."},
        {"ResetBuyChapter \"Chapter 2", "", "Unclosed quote in: ResetBuyChapter \"Chapter 2"},
        {"boom", "", "'boom' failed: no chapter service"},
    };
    for (const auto& c : cases) {
        // One fixture serves the whole table, so calls left by the line before would count against
        // this one.
        calls.clear();
        auto result = console.Execute(c.line);
        EXPECT_EQ(calls, c.call.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.call}) << c.line;
        EXPECT_EQ(result.succeeded, c.error.empty()) << c.line;
        EXPECT_EQ(result.lines, c.error.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.error})
            << c.line;
    }
}

// The console lists a help command that SetUp does not register, ahead of the others. A command
// with an empty description, such as tune, is listed without the " - " part.
TEST_F(DebugConsoleTest, HelpListsTheCommandsInRegistrationOrder) {
    const std::vector<std::string> expected{
        "help - List the commands",
        "AddSouls <souls:int> - Add souls to balance",
        "ResetBuyChapter <chapterID:string> - Reset purchase timer for a chapter",
        "tune <speed:float> <fast:bool>",
        "boom - Always fails",
    };
    EXPECT_EQ(console.ListCommands(), expected);
    auto result = console.Execute("HELP");
    EXPECT_TRUE(result.succeeded);
    EXPECT_EQ(result.lines, expected);
}

// A name is refused when it is taken in any letter case, contains a space or is empty, and a null
// handler is refused as well. The list must still hold five entries afterwards: help and the four
// commands from SetUp.
TEST_F(DebugConsoleTest, RegistrationRefusesTakenOrBadNamesAndUnregisterRemoves) {
    ScopedLogCapture capture;
    auto nothing = [](const std::vector<ConsoleValue>&) {};
    EXPECT_FALSE(console.Register({"addsouls", "again", {}, nothing}));
    EXPECT_FALSE(console.Register({"Help", "", {}, nothing}));
    EXPECT_FALSE(console.Register({"two words", "", {}, nothing}));
    EXPECT_FALSE(console.Register({"", "", {}, nothing}));
    EXPECT_FALSE(console.Register({"idle", "", {}, nullptr}));
    EXPECT_TRUE(capture->Contains(LogLevel::Error, "Console command 'addsouls' is already registered"));
    EXPECT_EQ(console.ListCommands().size(), 5u);

    EXPECT_TRUE(console.Unregister("ADDSOULS"));
    EXPECT_FALSE(console.Unregister("AddSouls"));
    EXPECT_FALSE(console.Execute("AddSouls 1").succeeded);
}

TEST_F(DebugConsoleTest, ACommandMayUnregisterItselfWhileItRuns) {
    console.Register<>("once", "", {}, [this] {
        // The handler goes on to use its captured pointer after its own entry is gone, so Execute
        // must keep the running callable alive until it returns.
        console.Unregister("once");
        calls.push_back("once");
    });
    EXPECT_TRUE(console.Execute("once").succeeded);
    EXPECT_EQ(calls, std::vector<std::string>{"once"});
    EXPECT_FALSE(console.Execute("once").succeeded);
}

}  // namespace
}  // namespace orvane
