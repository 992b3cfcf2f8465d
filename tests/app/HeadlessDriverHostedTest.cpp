// The driver on a game running in this process, where its frames, its clock and its windows can
// be looked at: how far frames and wait move the game, the prompt on a terminal, and the printing
// of a dialog as it opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/desktop/PlayerActions.h"
#include "app/game/GameHost.h"
#include "app/game/HeadlessDriver.h"
#include "core/ReduceBalanceConfirmationPanel.h"
#include "monetization/PopupService.h"
#include "platform/engine/Log.h"
#include "platform/vn/Engine.h"
#include "platform/vn/UIManager.h"
#include "support/TempDir.h"

namespace orvane {
namespace {

class HeadlessDriverHostedTest : public ::testing::Test {
protected:
    HeadlessDriverHostedTest() {
        std::filesystem::create_directories(dir / "content/scripts");
        std::ofstream(dir / "content/scripts/Hi.script") << "Hi.\n";
    }

    // Starts the game on `script` (none: the game's own start-up); the driver writes into `out`.
    void Start(std::optional<std::string> script, const std::filesystem::path& content) {
        GameOptions options;
        options.headless = true;
        options.dataFolder = dir / "data";
        options.contentFolder = content;
        options.seed = 1;
        options.clock = "2026-12-27T10:00:00Z";
        options.script = script;
        host = std::make_unique<GameHost>(options);
        driver = std::make_unique<HeadlessDriver>(*host, out);
        auto start = host->StartAsync();
        ASSERT_TRUE(host->RunUntil([&] { return start.IsCompleted(); }, 10000));
        start.Result();
    }

    std::vector<std::string> TakeLines() {
        std::vector<std::string> lines;
        std::istringstream text(out.str());
        for (std::string line; std::getline(text, line);) lines.push_back(line);
        out.str({});
        return lines;
    }

    ScopedLogCapture log;
    testing::TempDir dir;
    std::ostringstream out;
    std::unique_ptr<GameHost> host;
    std::unique_ptr<HeadlessDriver> driver;
};

TEST_F(HeadlessDriverHostedTest, FramesAndWaitMoveTheGameWithinTheirBounds) {
    Start("Hi", dir / "content");
    struct Case {
        std::string command;
        bool accepted;
        int64_t frames = 0;
        double seconds = 0;
    };
    const std::vector<Case> cases = {
        {"frames 2", true, 2, 2.0 / 60},
        {"frames 3 0.5", true, 3, 1.5},
        {"frames 1 1", true, 1, 1},
        {"wait 0.5", true, 30, 0.5},
        {"wait 2", true, 120, 2},
        {"wait 90", true, 600, 90},  // no more than 600 frames once they may be longer
        {"wait 7200", true, 7200, 7200},  // hours in frames of 1 s, not 432 000 frames
        {"frames", false},
        {"frames 0", false},
        {"frames -3", false},
        {"frames 1.5", false},
        {"frames 1 0", false},
        {"frames 1 -0.1", false},
        {"frames 1 1.5", false},  // a frame is at most a second
        {"frames 1 inf", false},
        {"frames 1 nan", false},
        {"frames 1 1e400", false},
        {"frames 604801 1", false},  // more than a week
        {"frames 604801 0.000001", false},  // more frames than a week has seconds
        {"frames 2 1 1", false},
        {"wait", false},
        {"wait 0", false},
        {"wait -1", false},
        {"wait inf", false},
        {"wait nan", false},
        {"wait 1e400", false},
        {"wait 604801", false},
        {"wait 1 2", false},
    };
    TakeLines();
    for (const auto& c : cases) {
        const auto frames = host->Loop().FrameCount();
        const auto seconds = host->Loop().UnscaledTime();
        EXPECT_TRUE(driver->Execute(c.command));
        auto lines = TakeLines();
        if (c.accepted) {
            EXPECT_EQ(lines, std::vector<std::string>{}) << c.command;
            EXPECT_EQ(host->Loop().FrameCount() - frames, c.frames) << c.command;
            EXPECT_NEAR(host->Loop().UnscaledTime() - seconds, c.seconds, 1e-6) << c.command;
        } else {
            const std::string usage = "error: usage: " + c.command.substr(0, c.command.find(' ')) + " ";
            ASSERT_EQ(lines.size(), 1u) << c.command;
            EXPECT_TRUE(lines[0].starts_with(usage)) << c.command << ": " << lines[0];
            EXPECT_EQ(host->Loop().FrameCount(), frames) << c.command;
        }
    }
}

TEST_F(HeadlessDriverHostedTest, OnATerminalItSaysHowToBeginAndPromptsForEachCommand) {
    Start("Hi", dir / "content");
    driver->SetInteractive(true);
    std::istringstream in("next\n");
    EXPECT_EQ(driver->Run(in), 0);
    EXPECT_EQ(out.str(),
              "Hi.\n"
              "Type next to read on, choose N to pick a choice, help for every command.\n"
              "> > \n");
}

TEST_F(HeadlessDriverHostedTest, PipedInputGetsNeitherTheFirstLineNorPrompts) {
    Start("Hi", dir / "content");
    std::istringstream in("next\n");
    EXPECT_EQ(driver->Run(in), 0);
    EXPECT_EQ(out.str(), "Hi.\n");
}

TEST_F(HeadlessDriverHostedTest, ADialogIsPrintedWhenItOpensAndWhenItAsksAgain) {
    Start("Demo", ORVANE_CONTENT_DIR);
    driver->Execute("wait 5");  // the scene's first line
    TakeLines();
    auto* panel = Engine::GetService<UIManager>().GetUI<ReduceBalanceConfirmationPanel>();
    ASSERT_NE(panel, nullptr);
    auto first = panel->WaitConfirmAsync(30, {});
    auto second = panel->WaitConfirmAsync(45, {});  // waits its turn behind the first

    auto expectDialog = [&](const std::vector<std::string>& lines, const std::string& souls) {
        ASSERT_EQ(lines.size(), 4u);
        EXPECT_TRUE(lines[0].starts_with("window ")) << lines[0];
        EXPECT_TRUE(lines[0].ends_with(": " + souls)) << lines[0];
        EXPECT_TRUE(lines[1].starts_with("  tap ReduceBalanceConfirmationPanel/Panel/Accept: ")) << lines[1];
        EXPECT_TRUE(lines[2].starts_with("  tap ReduceBalanceConfirmationPanel/Panel/Decline: ")) << lines[2];
        EXPECT_TRUE(lines[3].starts_with("  tap ReduceBalanceConfirmationPanel/Panel/Close: ")) << lines[3];
    };
    driver->Flush();
    expectDialog(TakeLines(), "30");
    driver->Flush();
    EXPECT_EQ(TakeLines(), std::vector<std::string>{}) << "written once while it stays";

    driver->Execute("tap ReduceBalanceConfirmationPanel/Panel/Accept");
    ASSERT_TRUE(first.IsCompleted());
    EXPECT_EQ(first.Result(), AsyncConfirmationPanel::Result::Accept);
    expectDialog(TakeLines(), "45");

    driver->Execute("tap ReduceBalanceConfirmationPanel/Panel/Close");
    ASSERT_TRUE(second.IsCompleted());
    EXPECT_EQ(TakeLines(), std::vector<std::string>{});
}

// A buy popup is no managed UI, yet it waits for its Close as a dialog does: printed when it opens.
TEST_F(HeadlessDriverHostedTest, ABuyPopupIsPrintedWhenItOpens) {
    Start(std::nullopt, ORVANE_CONTENT_DIR);
    driver->Execute("wait 2");
    TakeLines();
    auto* popups = PopupService::Instance();
    ASSERT_NE(popups, nullptr);
    popups->ShowPopup(PopupType::BuySmall);
    driver->Flush();
    auto lines = TakeLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0].starts_with("window ")) << lines[0];
    EXPECT_TRUE(lines[1].starts_with("  tap NewPopupsCanvas/BuySmall")) << lines[1];
    EXPECT_TRUE(lines[1].ends_with("/Close: Close")) << lines[1];

    driver->Execute(lines[1].substr(2, lines[1].find(": ") - 2));
    driver->Flush();
    EXPECT_EQ(TakeLines(), std::vector<std::string>{});
    driver->Execute("state");
    EXPECT_NE(TakeLines().back().find("\"popups\":[]"), std::string::npos);
}

// `back` is the window's Escape: during a chapter it opens the game menu, whose relationship
// cards show a name once the story has revealed it.
TEST_F(HeadlessDriverHostedTest, BackOpensTheGameMenuWhoseCardsShowANameOnceRevealed) {
    Start(std::nullopt, ORVANE_CONTENT_DIR);
    driver->Execute("wait 2");  // the first line of the first chapter
    driver->Execute("back");
    EXPECT_EQ(TakeLines().back(), "error: going back is not available");

    driver->SetBackAction(PlayerActions::Back);
    auto cardOfMiral = [&] {
        driver->Execute("screen");
        auto lines = TakeLines();
        auto card = std::find(lines.begin(), lines.end(), "  card Miral");
        if (card == lines.end() || lines.end() - card < 3) return std::vector<std::string>{};
        return std::vector<std::string>(card + 1, card + 3);
    };
    driver->Execute("back");
    EXPECT_EQ(cardOfMiral(), (std::vector<std::string>{"    label Name: $%#&^@!", "    label FriendValue: 0"}));
    driver->Execute("back");  // closes the menu
    driver->Execute("next");  // past the point where they meet
    TakeLines();
    driver->Execute("back");
    EXPECT_EQ(cardOfMiral(), (std::vector<std::string>{"    label Name: Miral", "    label FriendValue: 2"}));
}

}  // namespace
}  // namespace orvane
