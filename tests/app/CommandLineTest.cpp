// The command line of the real game, run as a process: what each form answers and with which
// exit code, and which language a first launch starts in.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace orvane {
namespace {

// An exitCode of -1 means that the process did not exit by itself, for instance because a signal
// ended it; no case expects that value.
struct Outcome {
    int exitCode = -1;
    std::vector<std::string> out;
    std::vector<std::string> err;
};

class CommandLineTest : public ::testing::Test {
protected:
    // The smallest content that can be played: one script with one line. The cases that must start
    // a game use it, so their first line of output is known to be "Hi.".
    CommandLineTest() {
        std::filesystem::create_directories(dir / "content/scripts");
        std::ofstream(dir / "content/scripts/Hi.script") << "Hi.\n";
    }

    // `environment` goes before the command; the locale variables are cleared first, so only the
    // ones a case sets count.
    Outcome Launch(const std::string& arguments, const std::string& environment = "") {
        // A game that does start reads this and ends at once, so no launch waits for input.
        std::ofstream(dir / "input.txt") << "quit\n";
        // The shell splits the arguments, so "--seed lots" reaches the game as two. The
        // assignments stand after the -u options because env first removes those names and then
        // sets the given ones. Output and errors go to separate files, so each can be checked
        // alone.
        std::string command = "env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG " + environment + " " +
                              std::string(ORVANE_BINARY) + " " + arguments + " < " + (dir / "input.txt").string() +
                              " > " + (dir / "out.txt").string() + " 2> " + (dir / "err.txt").string();
        int status = std::system(command.c_str());
        Outcome outcome;
        // std::system gives a wait status, not the exit code: on Linux exit code 2 comes back as
        // 512, and WEXITSTATUS turns it into 2 again.
        outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        outcome.out = ReadLines(dir / "out.txt");
        outcome.err = ReadLines(dir / "err.txt");
        return outcome;
    }

    static std::vector<std::string> ReadLines(const std::filesystem::path& path) {
        std::ifstream in(path);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    // Both helpers begin with a space so that they can be appended to other arguments. Each case
    // that plays passes its own folder name, so nothing saved by one case reaches the next.
    std::string Data(const std::string& name) { return " --data " + (dir / name).string(); }
    std::string TinyContent() { return " --content " + (dir / "content").string() + " --script Hi"; }

    testing::TempDir dir;
};

TEST_F(CommandLineTest, EachFormAnswersWithItsExitCodeAndFirstLine) {
    struct Case {
        std::string arguments;
        int exitCode;
        std::string firstOut;  // empty: nothing written
        std::string firstErr;
    };
    const std::string usage = "usage: orvane [--headless] [--data DIR] [--seed N] [--clock ISO-8601] [--script NAME] "
                              "[--chapter ID] [--content DIR]";
    // Code 0 is for help, the version and a game that ran to its quit; 2 is for a rejected command
    // line; 1 is for a game stopped by a fatal error. Help wins even with a bad --seed behind it,
    // and 2026-02-30 has the right shape but names no real day.
    const std::vector<Case> cases = {
        {"--help", 0, usage, ""},
        {"-h", 0, usage, ""},
        {"--headless --help --seed lots", 0, usage, ""},
        {"--version", 0, "orvane 0.1.0", ""},
        {"--seed lots", 2, "", "orvane: --seed needs a whole number, not 'lots'"},
        {"--data", 2, "", "orvane: --data needs a value"},
        {"--bogus", 2, "", "orvane: unknown option '--bogus'"},
        {"somewhere", 2, "", "orvane: unexpected argument 'somewhere'"},
        {"--clock yesterday", 2, "", "orvane: --clock needs an ISO 8601 date or time, not 'yesterday'"},
        {"--clock 2026-02-30", 2, "", "orvane: --clock needs an ISO 8601 date or time, not '2026-02-30'"},
        {"--locale C", 2, "", "orvane: --locale needs a language tag such as ru or en-US, not 'C'"},
        {"--locale", 2, "", "orvane: --locale needs a value"},
        {"--headless" + TinyContent() + Data("a") + " --clock 2026-12-27T10:00:00+03:00", 0, "Hi.", ""},
        {"--headless" + TinyContent() + Data("b") + " --clock 2026-12-27T10:00:00", 0, "Hi.", ""},
        {"--headless" + TinyContent() + Data("c") + " --clock 2026-12-27", 0, "Hi.", ""},
        {"--headless" + TinyContent() + Data("d") + " --locale ru_RU", 0, "Hi.", ""},
        // A fatal error is told once, as the reason the game stops.
        {"--headless --content " + (dir / "content").string() + Data("e") + " --script Nope", 1, "",
         "[Error] Orvane stopped: Script 'Nope' not found"},
    };
    for (const auto& c : cases) {
        auto outcome = Launch(c.arguments);
        EXPECT_EQ(outcome.exitCode, c.exitCode) << c.arguments;
        // front() must not be called on an empty vector, so no output at all is compared as the
        // empty string.
        EXPECT_EQ(outcome.out.empty() ? "" : outcome.out.front(), c.firstOut) << c.arguments;
        // An empty firstErr leaves the error output unchecked; it does not demand that nothing was
        // written there.
        if (c.firstErr.empty()) continue;
        ASSERT_FALSE(outcome.err.empty()) << c.arguments;
        EXPECT_EQ(outcome.err.front(), c.firstErr) << c.arguments;
        // An option error always shows the usage; a fatal error is the only line.
        if (c.exitCode == 2) {
            ASSERT_GE(outcome.err.size(), 2u) << c.arguments;
            EXPECT_EQ(outcome.err[1], usage) << c.arguments;
        } else {
            EXPECT_EQ(outcome.err.size(), 1u) << c.arguments;
        }
    }
}

TEST_F(CommandLineTest, AFirstLaunchStartsInTheDesktopsLanguageUnlessLocaleSaysOtherwise) {
    const std::string english = "Miral: Are you waiting for the night train too?";
    const std::string russian = "Miral: Ты тоже ждёшь ночной поезд?";
    struct Case {
        std::string environment;
        std::string arguments;
        std::string firstLine;
    };
    // The rows that set two variables show which one wins: LANGUAGE, LC_MESSAGES and LC_ALL each
    // beat LANG, and of "ru:en" the first entry counts. The C locale and an empty environment give
    // English, and --locale beats the environment in both directions.
    const std::vector<Case> cases = {
        {"LANG=ru_RU.UTF-8", "", russian},
        {"LANG=en_US.UTF-8", "", english},
        {"LANG=C.UTF-8", "", english},
        {"", "", english},
        {"LANGUAGE=ru:en LANG=en_US.UTF-8", "", russian},
        {"LC_MESSAGES=ru_RU.UTF-8 LANG=en_US.UTF-8", "", russian},
        {"LC_ALL=C LANG=ru_RU.UTF-8", "", english},
        {"LANG=ru_RU.UTF-8", "--locale en", english},
        {"LANG=en_US.UTF-8", "--locale ru", russian},
    };
    // The counter names the folders fresh0 to fresh8, so each of the nine cases is a first launch;
    // in a shared folder a language kept by an earlier case could decide the result.
    int launch = 0;
    for (const auto& c : cases) {
        auto outcome = Launch("--headless --seed 1" + Data("fresh" + std::to_string(launch++)) + " " + c.arguments,
                              c.environment);
        EXPECT_EQ(outcome.exitCode, 0) << c.environment << " " << c.arguments;
        EXPECT_EQ(outcome.out.empty() ? "" : outcome.out.front(), c.firstLine) << c.environment << " " << c.arguments;
    }
}

}  // namespace
}  // namespace orvane
