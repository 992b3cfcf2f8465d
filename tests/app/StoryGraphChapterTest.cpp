// The demo's story-graph chapter played as a process with --chapter: priced choices, a quit in
// the middle, the resume at the node where it stopped, the chapter's end and the way back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace orvane {
namespace {

class StoryGraphChapterTest : public ::testing::Test {
protected:
    std::vector<std::string> Launch(const std::string& input) {
        std::ofstream(dir / "input.txt") << input;
        std::string command = std::string(ORVANE_BINARY) + " --headless --seed 3 --clock 2026-12-27T10:00:00Z --chapter CH12 --data " +
                              (dir / "data").string() + " < " + (dir / "input.txt").string() + " > " +
                              (dir / "output.txt").string() + " 2> " + (dir / "log.txt").string();
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        std::ifstream out(dir / "output.txt");
        std::vector<std::string> lines;
        for (std::string line; std::getline(out, line);) lines.push_back(line);
        return lines;
    }
    static std::vector<nlohmann::json> States(const std::vector<std::string>& lines) {
        std::vector<nlohmann::json> states;
        for (const auto& line : lines) {
            if (!line.empty() && line.front() == '{') states.push_back(nlohmann::json::parse(line));
        }
        return states;
    }
    static bool Has(const std::vector<std::string>& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    testing::TempDir dir;
};

TEST_F(StoryGraphChapterTest, PlaysThroughPricedChoicesAndResumesWhereItWasLeft) {
    // Recap, first node, the witch's priced choice, then Tovren's; quit at the fork.
    auto first = Launch("next\nnext\nchoose 1\nnext\nchoose 1\nnext\nstate\nquit\n");
    EXPECT_TRUE(Has(first, "choice 1: Offer her the silver (01:30)"));
    EXPECT_TRUE(Has(first, "popup LoveEffectUI: Tovren +2"));
    auto left = States(first).at(0);
    EXPECT_EQ(left["balance"]["TimeCurrency"], 600 - 90 - 60);
    EXPECT_EQ(left["storygraph"]["part"], "Ch12Part1");
    EXPECT_EQ(left["storygraph"]["stats"]["Tovren_romanticstat"], 3);

    // The resume shows the fork again, without its events; a choice short of time takes
    // nothing and offers the rewarded ad; the cheap one goes on to the end.
    auto second = Launch("next\nnext\nnext\nnext\nchoose 1\nstate\nnext\nchoose 3\nnext\nchoose 1\nnext\nnext\nstate\n"
                         "tap ScenaraUI/CancelBtn\nframes 5\nstate\nquit\n");
    ASSERT_FALSE(second.empty());
    EXPECT_EQ(second.front(), "The road forks at the old stone.");
    EXPECT_TRUE(Has(second, "choice 1: Pay the mercenaries (15:00)"));
    auto states = States(second);
    ASSERT_EQ(states.size(), 3u);
    EXPECT_EQ(states[0]["balance"]["TimeCurrency"], 450) << "the price short of funds is not taken";
    EXPECT_TRUE(std::any_of(second.begin(), second.end(), [](const std::string& line) { return line.starts_with("popup RewardAds"); }));
    EXPECT_EQ(states[1]["balance"]["TimeCurrency"], 420 + 30 * 60) << "with the end reward";
    EXPECT_EQ(states[1]["storygraph"]["ended"], true);
    EXPECT_EQ(states[1]["storygraph"]["stats"]["Tovren_romanticstat"], 4) << "counted once over the quit";
    EXPECT_EQ(states[1]["storygraph"]["stats"]["Kelvo_friendshipstat"], 1);
    EXPECT_EQ(states[1]["chapters"]["CH12"], "Completed");
    EXPECT_EQ(states[2]["ui"], nlohmann::json::array({"MainMenuUI"}));
    EXPECT_TRUE(states[2]["storygraph"].is_null());
}

// The free road through the chapter, from its recap to its end panel; at the end the commands
// left over only answer with errors.
std::string PlayToTheEnd() {
    std::string input;
    for (int i = 0; i < 25; ++i) input += "choose 2\nnext\nchoose 1\nnext\n";
    return input;
}

TEST_F(StoryGraphChapterTest, OpensWithItsRecapRewardsOnceReplaysForSoulsAndExitsKeepingItsPlace) {
    const std::string recap = "recap: Nessa Korr left the tower with the witch's map. Tovren and Daro followed; Miral stayed behind to guard the road.";
    // The end, the replay, the end again, a second replay, then the menu from the witch's node.
    auto first = Launch(PlayToTheEnd() + "state\ntap ScenaraUI/OkBtn\ntap ScenaraUI/OkBtn\nframes 10\nstate\n" + PlayToTheEnd() +
                        "state\ntap ScenaraUI/OkBtn\ntap ScenaraUI/OkBtn\nframes 10\nnext\nnext\nstate\n"
                        "tap ScenaraUI/ExitToMenuBtn\nframes 5\nstate\nquit\n");
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.front(), recap);
    EXPECT_EQ(std::count(first.begin(), first.end(), recap), 3) << "each fresh start opens with the recap";
    auto states = States(first);
    ASSERT_EQ(states.size(), 5u);
    EXPECT_EQ(states[0]["storygraph"]["ended"], true);
    EXPECT_EQ(states[0]["chapters"]["CH12"], "Completed");
    EXPECT_EQ(states[0]["balance"]["SoulCurrency"], 30 + 20);
    EXPECT_EQ(states[0]["balance"]["TimeCurrency"], 600 + 30 * 60);

    // The replay: 15 souls, the chapter playing again from its first node.
    EXPECT_EQ(states[1]["balance"]["SoulCurrency"], 30 + 20 - 15);
    EXPECT_EQ(states[1]["chapters"]["CH12"], "Playing");
    EXPECT_EQ(states[1]["storygraph"]["ended"], false);
    EXPECT_EQ(states[1]["storygraph"]["node"], "c646ea58-9703-5c2b-924a-8d8d321ae520");
    EXPECT_EQ(states[1]["storygraph"]["stats"]["reputationstat"], 0) << "as the first play-through began";

    // The second end grants nothing (this road may pay for a choice the first did not).
    EXPECT_EQ(states[2]["storygraph"]["ended"], true);
    EXPECT_EQ(states[2]["balance"]["SoulCurrency"], 35);
    EXPECT_LE(states[2]["balance"]["TimeCurrency"], 600 + 30 * 60);

    EXPECT_EQ(states[3]["balance"]["SoulCurrency"], 20);
    EXPECT_EQ(states[3]["storygraph"]["node"], "e1889bf5-38bd-5223-97d4-ea2fcf3c0451");
    EXPECT_EQ(states[4]["ui"], nlohmann::json::array({"MainMenuUI"}));
    EXPECT_TRUE(states[4]["storygraph"].is_null());

    // Opened again, the chapter goes on at the witch's node, without the recap.
    auto second = Launch("state\nquit\n");
    ASSERT_FALSE(second.empty());
    EXPECT_EQ(second.front(), "The Old Witch: Who walks my road at this hour, Wisp?") << "the spirit has the demo's name";
    EXPECT_FALSE(Has(second, recap));
    EXPECT_EQ(States(second).at(0)["storygraph"]["node"], "e1889bf5-38bd-5223-97d4-ea2fcf3c0451");
}

}  // namespace
}  // namespace orvane
