// Two save slots made from the slot screen of the headless game: after playing on (and a
// relaunch), loading the first brings back its chapters, story path, variables and costumes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/TempDir.h"

namespace orvane {
namespace {

class SlotRoundTripTest : public ::testing::Test {
protected:
    // One launch on the data folder; gives the `state` lines it printed.
    std::vector<nlohmann::json> Launch(const std::string& input, const std::string& clock) {
        std::ofstream(dir / "input.txt") << input << "quit\n";
        const std::string command = std::string(ORVANE_BINARY) + " --headless --seed 3 --locale en --clock " + clock +
                                    " --data " + (dir / "data").string() + " < " + (dir / "input.txt").string() + " > " +
                                    (dir / "output.txt").string() + " 2> " + (dir / "log.txt").string();
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        std::vector<nlohmann::json> states;
        std::ifstream out(dir / "output.txt");
        for (std::string line; std::getline(out, line);) {
            if (line.starts_with("{")) states.push_back(nlohmann::json::parse(line));
        }
        return states;
    }

    testing::TempDir dir;
};

TEST_F(SlotRoundTripTest, LoadingTheFirstSlotBringsBackItsStory) {
    // The prologue, a look at the chapter list (which starts the next chapter's countdown), the
    // first slot (free), three hours on, and the first lines of chapter 1.
    auto first = Launch(
        "next\nnext\nchoose 2\nnext\nnext\nnext\n"
        "tap MainMenuUI/_continueButton\ntap GameMenuUI/MainMenu\n"
        "tap MainMenuUI/_slotMenuButton\ntap GameSlotsUI/Slot0/_saveButton\nstate\ntap GameSlotsUI/_closeButton\n"
        "wait 10900\ntap MainMenuUI/_continueButton\nframes 600\ntap GameMenuUI/CH1\nnext\nnext\nstate\n",
        "2026-12-27T10:00:00Z");
    ASSERT_EQ(first.size(), 2u);
    const auto& saved = first[0];
    EXPECT_EQ(saved["chapters"]["CH0"], "Completed");
    EXPECT_EQ(saved["chapters"]["CH1"], "Unlock");
    EXPECT_EQ(saved["costumes"], nlohmann::json::object());
    const auto& playedOn = first[1];
    ASSERT_EQ(playedOn["chapters"]["CH1"], "Playing");
    ASSERT_NE(playedOn["costumes"], saved["costumes"]) << "chapter 1 dresses Miral";
    ASSERT_NE(playedOn["path"], saved["path"]);

    // A later launch: the second slot for 26 souls, then the first slot loaded.
    auto second = Launch(
        "tap MainMenuUI/_slotMenuButton\ntap GameSlotsUI/Slot1/_saveButton\ntap ReduceBalanceConfirmationPanel/Accept\nstate\n"
        "tap GameSlotsUI/Slot0/_loadButton\ntap ConfirmationLoad/Accept\nstate\n",
        "2026-12-27T14:00:00Z");
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[0]["balance"]["SoulCurrency"], playedOn["balance"]["SoulCurrency"].get<int>() - 26);
    EXPECT_EQ(second[0]["chapters"], playedOn["chapters"]) << "the second slot changes nothing of the story";
    const auto& loaded = second[1];
    EXPECT_EQ(loaded["chapters"], saved["chapters"]);
    EXPECT_EQ(loaded["path"], saved["path"]);
    EXPECT_EQ(loaded["costumes"], saved["costumes"]);
    for (const auto& [name, value] : saved["variables"].items()) EXPECT_EQ(loaded["variables"][name], value) << name;
    EXPECT_EQ(loaded["ui"], nlohmann::json({"GameMenuUI"}));
}

}  // namespace
}  // namespace orvane
