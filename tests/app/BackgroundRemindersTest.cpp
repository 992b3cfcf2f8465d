// Moving the app to the background hands the reminders to the system every time, as the headless
// driver's background and foreground commands report the moves.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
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

}  // namespace
}  // namespace orvane
