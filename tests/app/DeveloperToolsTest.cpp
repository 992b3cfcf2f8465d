// The developer menu and console exist in a test build only: run the game twice on one data
// folder (the first launch goes into the first chapter, the second shows the main menu).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/TempDir.h"

namespace orvane {
namespace {

class DeveloperToolsTest : public ::testing::Test {
protected:
    std::string Run(const std::string& input, const std::string& arguments) {
        std::ofstream(dir / "input.txt") << input;
        std::string command = std::string(ORVANE_BINARY) + " --headless --clock 2027-01-05T10:00:00+03:00 --data " +
                              (dir / "data").string() + " " + arguments + " < " + (dir / "input.txt").string() + " > " +
                              (dir / "output.txt").string() + " 2> " + (dir / "log.txt").string();
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        std::ifstream out(dir / "output.txt");
        std::stringstream text;
        text << out.rdbuf();
        return text.str();
    }
    static nlohmann::json LastState(const std::string& transcript) {
        auto start = transcript.rfind("\n{");
        return nlohmann::json::parse(transcript.substr(start == std::string::npos ? 0 : start + 1));
    }

    testing::TempDir dir;
};

TEST_F(DeveloperToolsTest, ATestBuildHasTheConsoleAndTheMenuAndAReleaseBuildNeither) {
    Run("quit\n", "");
    const std::string play = "console AddSouls 50\ntap MainMenuUI/_devButton\nstate\nquit\n";

    auto test = Run(play, "--test-build");
    auto state = LastState(test);
    EXPECT_EQ(state["balance"]["SoulCurrency"], 80);
    EXPECT_EQ(state["ui"], nlohmann::json({"MainMenuUI", "DevMenuUI"}));
    EXPECT_EQ(test.find("error:"), std::string::npos) << test;

    auto release = Run(play, "");
    state = LastState(release);
    EXPECT_EQ(state["balance"]["SoulCurrency"], 80);  // as the test build left it
    EXPECT_EQ(state["ui"], nlohmann::json({"MainMenuUI"}));
    EXPECT_NE(release.find("error: the console exists only in test builds"), std::string::npos) << release;
    EXPECT_NE(release.find("error: "), release.rfind("error: ")) << "the developer button cannot be tapped either";
}

}  // namespace
}  // namespace orvane
