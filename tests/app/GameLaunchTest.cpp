// The real start-up, run as a process: a fresh installation goes straight into the first
// chapter; a later launch restores the story and shows the main menu with the same state.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace orvane {
namespace {

class GameLaunchTest : public ::testing::Test {
protected:
    std::vector<std::string> Launch(const std::string& input) {
        std::ofstream(dir / "input.txt") << input;
        std::string command = std::string(ORVANE_BINARY) + " --headless --seed 3 --locale en --clock 2026-12-27T10:00:00Z --data " +
                              (dir / "data").string() + " < " + (dir / "input.txt").string() + " > " +
                              (dir / "output.txt").string() + " 2> " + (dir / "log.txt").string();
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        std::ifstream out(dir / "output.txt");
        std::vector<std::string> lines;
        for (std::string line; std::getline(out, line);) lines.push_back(line);
        return lines;
    }

    static nlohmann::json LastState(const std::vector<std::string>& lines) {
        for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
            if (!it->empty() && it->front() == '{') return nlohmann::json::parse(*it);
        }
        ADD_FAILURE() << "no state line";
        return {};
    }

    testing::TempDir dir;
};

TEST_F(GameLaunchTest, FirstLaunchPlaysTheFirstChapterAndTheNextShowsTheMenu) {
    auto first = Launch("state\nnext\nnext\nchoose 2\nnext\nnext\nnext\nnext\nstate\nquit\n");
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.front(), "Miral: Are you waiting for the night train too?");
    auto opening = nlohmann::json::parse(first[1]);
    EXPECT_EQ(opening["chapters"]["CH0"], "Playing");
    EXPECT_EQ(opening["purchased"], nlohmann::json::array({"CH0"}));
    EXPECT_EQ(opening["ui"], nlohmann::json::array());

    auto played = LastState(first);
    EXPECT_EQ(played["chapters"]["CH0"], "Completed");
    EXPECT_EQ(played["chapters"]["CH1"], "Unlock");
    EXPECT_EQ(played["path"], nlohmann::json::array({"ch0_start", "ch0_metmiral", "ch0_ignoredstranger"}));
    EXPECT_EQ(played["variables"]["g_Rationality"], 1);

    auto second = Launch("state\nquit\n");
    auto relaunched = LastState(second);
    EXPECT_EQ(relaunched["ui"], nlohmann::json::array({"MainMenuUI"}));
    for (const char* key : {"chapters", "purchased", "path", "balance", "variables"}) {
        EXPECT_EQ(relaunched[key], played[key]) << key;
    }

    std::ifstream analytics(dir / "data" / "analytics.jsonl");
    std::stringstream lines;
    lines << analytics.rdbuf();
    EXPECT_NE(lines.str().find("\"chapter_start\""), std::string::npos);
}

}  // namespace
}  // namespace orvane
