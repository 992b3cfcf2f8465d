// Moving the app to the background hands the reminders to the system every time, as the headless
// driver's background and foreground commands report the moves.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/TempDir.h"

namespace orvane {
namespace {

TEST(BackgroundRemindersTest, EachMoveToTheBackgroundHandsTheRemindersToTheSystemAgain) {
    testing::TempDir dir;
    std::ofstream(dir / "input.txt") << "wait 8\nstate\nbackground\nstate\nforeground\nstate\nbackground\nstate\nquit\n";
    std::string command = std::string(ORVANE_BINARY) + " --headless --clock 2027-01-05T06:30:00+03:00 --data " +
                          (dir / "data").string() + " < " + (dir / "input.txt").string() + " > " +
                          (dir / "output.txt").string() + " 2> /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream out(dir / "output.txt");
    std::vector<nlohmann::json> states;
    for (std::string line; std::getline(out, line);) {
        if (line.starts_with("{")) states.push_back(nlohmann::json::parse(line)["notifications"]);
    }
    ASSERT_EQ(states.size(), 4u);
    // Before 07:00 the invitation is for tonight's 19:00.
    const nlohmann::json daily = nlohmann::json::array({{{"at", "2027-01-05T19:00:00+03:00"}, {"title", "Orvane is waiting"}}});
    const nlohmann::json none = nlohmann::json::array();
    EXPECT_EQ(states[0], (nlohmann::json{{"queued", daily}, {"pending", none}}));
    EXPECT_EQ(states[1], (nlohmann::json{{"queued", none}, {"pending", daily}}));
    EXPECT_EQ(states[2], (nlohmann::json{{"queued", none}, {"pending", none}}));
    EXPECT_EQ(states[3], (nlohmann::json{{"queued", none}, {"pending", daily}}));
}

TEST(BackgroundRemindersTest, TheChapterReminderRingsWhenTheChapterOpensOnTheDevicesClock) {
    // The server runs two hours ahead of the device; the chapter list, shown at 10:00:10 on the
    // device, starts chapter 1's three hours, so it opens at 13:00:10 device time.
    testing::TempDir dir;
    std::ofstream(dir / "input.txt") << "next\nnext\nchoose 2\nnext\nnext\nnext\n"
                                        "tap MainMenuUI/_continueButton\ntap GameMenuUI/MainMenu\nwait 8\nbackground\nstate\nquit\n";
    std::string command = std::string(ORVANE_BINARY) + " --headless --seed 3 --server-time +2h --clock 2026-12-27T10:00:00Z --data " +
                          (dir / "data").string() + " < " + (dir / "input.txt").string() + " > " +
                          (dir / "output.txt").string() + " 2> /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream out(dir / "output.txt");
    nlohmann::json pending;
    for (std::string line; std::getline(out, line);) {
        if (line.starts_with("{")) pending = nlohmann::json::parse(line)["notifications"]["pending"];
    }
    std::map<std::string, std::string> at;
    for (const auto& reminder : pending) at[reminder["title"]] = reminder["at"].get<std::string>().substr(0, 19);
    EXPECT_EQ(at["A new chapter in 2 hours"], "2026-12-27T11:00:10");
    EXPECT_EQ(at["A new chapter in 30 minutes"], "2026-12-27T12:30:10");
    EXPECT_EQ(at["The new chapter is open"], "2026-12-27T13:00:10");
}

}  // namespace
}  // namespace orvane
