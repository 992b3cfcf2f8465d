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
        std::string command = std::string(ORVANE_BINARY) + " --headless --seed 3 --clock 2026-12-27T10:00:00Z --data " +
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
    EXPECT_EQ(played["ui"], nlohmann::json::array({"MainMenuUI"})) << "the end of the chapter leads back to the menu";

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

bool Contains(const std::vector<std::string>& lines, const std::string& text) {
    for (const auto& line : lines) {
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

TEST_F(GameLaunchTest, TheMenuLeadsIntoTheNextChaptersByCountdownStampAndReplay) {
    Launch("next\nnext\nchoose 1\nnext\nnext\nnext\nnext\nquit\n");
    auto menu = Launch(
        "tap MainMenuUI/_continueButton\nscreen\nframes 60 600\nscreen\ntap GameMenuUI/CH1\nstate\n"
        "next\ntap GenericWindowUI/Cancel\nchoose 1\nnext\nwait 6\nnext\n"
        "tap MainMenuUI/_continueButton\ntap GameMenuUI/CH2/_normalStampBuyUI\ntap ReduceBalanceConfirmationPanel/Accept\n"
        "state\ntap GameMenuUI/CH0\ntap ConfirmationBuyRerunChapter/Confirm\ntap ReduceBalanceConfirmationPanel/Accept\n"
        "state\nquit\n");
    EXPECT_TRUE(Contains(menu, "card CH1 BuyChapterUI"));
    EXPECT_TRUE(Contains(menu, "label _timerTMP: 00:03:00:00"));
    EXPECT_TRUE(Contains(menu, "card CH1 UnlockChapterUI")) << "ten hours later the countdown has passed";
    std::vector<nlohmann::json> states;
    for (const auto& line : menu) {
        if (!line.empty() && line.front() == '{') states.push_back(nlohmann::json::parse(line));
    }
    ASSERT_EQ(states.size(), 3u);
    EXPECT_EQ(states[0]["script"]["name"], "CH1");
    EXPECT_EQ(states[1]["chapters"]["CH1"], "Completed");
    EXPECT_EQ(states[1]["stamps"]["CH2Normal"], "Unlock");
    EXPECT_EQ(states[1]["purchased"], nlohmann::json::array({"CH0", "CH1", "CH2"}));
    EXPECT_EQ(states[1]["balance"]["SoulCurrency"], 20);
    EXPECT_EQ(states[2]["balance"]["SoulCurrency"], 5);
    EXPECT_EQ(states[2]["chapters"]["CH0"], "Playing");
    EXPECT_EQ(states[2]["chapters"]["CH1"], "Lock");
    EXPECT_EQ(states[2]["script"]["name"], "CH0");
    EXPECT_TRUE(states[2]["serverTime"].is_string());
}

}  // namespace
}  // namespace orvane
