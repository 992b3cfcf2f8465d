// Every way a session ends keeps the reader's progress: after a relaunch the story path, the
// visited points and the variables are what the game showed last, and the working save resumes
// at the line it showed. Run as real processes, ended by a command, by the end of the input, by a
// signal, or by an output nobody reads.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "support/GameProcess.h"
#include "support/TempDir.h"

namespace orvane {
namespace {

using testing::GameProcess;

struct Moment {
    const char* name;      // a test name
    const char* commands;  // from the first printed line to the moment
    const char* shown;     // the last line printed there
};

void PrintTo(const Moment& moment, std::ostream* out) { *out << moment.name; }

struct WayOut {
    const char* name;
    std::function<void(GameProcess&)> take;
    int exitCode;
};

std::function<void(GameProcess&)> Signal(int signal) {
    return [signal](GameProcess& game) { ::kill(game.Pid(), signal); };
}

bool IsState(const std::string& line) { return !line.empty() && line.front() == '{'; }

// The file line of the script line at `index`, counting the lines the script player keeps
// (blank lines and comments are dropped).
int FileLineOf(const std::filesystem::path& script, int index) {
    std::ifstream file(script);
    int number = 0;
    for (std::string line; std::getline(file, line);) {
        ++number;
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == ';') continue;
        if (index-- == 0) return number;
    }
    return -1;
}

// One test a moment, so the processes of the moments run side by side.
class WaysOutTest : public ::testing::TestWithParam<Moment> {
protected:
    std::vector<std::string> Arguments() const {
        return {"--headless", "--seed", "3", "--clock", "2026-12-27T10:00:00Z", "--data", (dir / "data").string()};
    }

    // Plays a fresh installation to the moment, ends it the given way, and relaunches.
    void EndAndRelaunch(const Moment& moment, const WayOut& wayOut) {
        std::filesystem::remove_all(dir / "data");
        nlohmann::json shown;
        {
            GameProcess game(ORVANE_BINARY, Arguments(), dir / "log.txt");
            game.Send(std::string(moment.commands) + "state\n");
            auto state = game.ReadUntil(IsState);
            ASSERT_TRUE(state) << "no state line";
            ASSERT_GE(game.Lines().size(), 2u);
            EXPECT_EQ(game.Lines()[game.Lines().size() - 2], moment.shown);
            shown = nlohmann::json::parse(*state);
            wayOut.take(game);
            EXPECT_EQ(game.Wait(), wayOut.exitCode);
        }

        const auto workingSave = dir / "data/QuillonData/Saves/Games/CH0.json";
        ASSERT_TRUE(std::filesystem::exists(workingSave)) << "no working save";
        std::ifstream saveFile(workingSave);
        const auto player = nlohmann::json::parse(saveFile)["parts"]["ScriptPlayer"];
        EXPECT_EQ(player["script"], "CH0");
        EXPECT_EQ(FileLineOf(ORVANE_CONTENT_DIR "/scripts/CH0.script", player["line"].get<int>()), shown["script"]["line"])
            << "the working save resumes at the line shown";

        GameProcess relaunch(ORVANE_BINARY, Arguments(), dir / "relaunch.txt");
        relaunch.Send("state\nquit\n");
        auto state = relaunch.ReadUntil(IsState);
        ASSERT_TRUE(state) << "no state line after the relaunch";
        EXPECT_EQ(relaunch.Wait(), 0);
        const auto relaunched = nlohmann::json::parse(*state);
        for (const char* key : {"chapters", "path", "visited", "variables"}) {
            EXPECT_EQ(relaunched[key], shown[key]) << key;
        }
    }

    testing::TempDir dir;
};

TEST_P(WaysOutTest, EveryWayOutKeepsWhatWasShown) {
    const std::vector<WayOut> waysOut = {
        {"quit", [](GameProcess& game) { game.Send("quit\n"); }, 0},
        // The in-story exit of the printer's top bar: saved, then back to the game menu.
        {"top bar exit",
         [](GameProcess& game) {
             game.Send("tap Dialogue/BarTopDialog/ExitBtn\ntap ConfirmationUI/Confirm\nframes 10\nstate\n");
             auto state = game.ReadUntil(IsState);
             EXPECT_TRUE(state) << "no state line after the exit";
             if (state) {
                 EXPECT_EQ(nlohmann::json::parse(*state)["ui"], nlohmann::json::array({"GameMenuUI"}));
             }
             game.Send("quit\n");
         },
         0},
        {"end of input", [](GameProcess& game) { game.CloseInput(); }, 0},
        {"SIGINT", Signal(SIGINT), 128 + SIGINT},
        {"SIGTERM", Signal(SIGTERM), 128 + SIGTERM},
        {"SIGHUP", Signal(SIGHUP), 128 + SIGHUP},
        // The next write fails: the game ends as at the end of its input.
        {"closed output", [](GameProcess& game) { game.CloseOutput(); game.Send("state\n"); }, 0},
    };
    for (const auto& wayOut : waysOut) {
        SCOPED_TRACE(wayOut.name);
        EndAndRelaunch(GetParam(), wayOut);
    }
}

INSTANTIATE_TEST_SUITE_P(Moments, WaysOutTest,
                         ::testing::Values(Moment{"BeforeTheFirstChoice", "next\n", "The letter in your pocket is still unopened."},
                                           Moment{"AfterTheFirstChoice", "next\nnext\nchoose 1\n", "The stranger nods gratefully."},
                                           Moment{"AtTheChaptersEnd", "next\nnext\nchoose 1\nnext\nnext\n", "End of the prologue."}),
                         [](const ::testing::TestParamInfo<Moment>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orvane
