#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/BalanceTestFixture.h"
#include "core/GameSlotsService.h"
#include "platform/engine/Log.h"
#include "story/ChapterStateService.h"
#include "story/dev/DevMenuUI.h"

namespace orvane {
namespace {

class DevMenuUITest : public testing::BalanceFixture {
protected:
    DevMenuUITest() {
        Engine::AddService<GameSlotsService>();
        Engine::AddService<ChapterStateService, GameSlotsService>();
        UIManager::AddUI<DevMenuUI>(DevMenuUI::kName);
        Start(20, 600);
        menu().Show();
    }
    static DevMenuUI& menu() { return *Engine::GetService<UIManager>().GetUI<DevMenuUI>(); }
    static void Tap(const char* widget) {
        auto result = Engine::GetService<UIManager>().ClickWidget(DevMenuUI::kName, widget);
        EXPECT_TRUE(result.clicked) << widget << ": " << result.reason;
    }
};

TEST_F(DevMenuUITest, TheAmountFieldsSetTheWalletToWhatIsTyped) {
    struct Case {
        const char* typed;
        int souls;
    };
    const std::vector<Case> cases = {{"45", 45}, {"many", 45}, {"", 45}, {"0", 0}, {"-5", 0}, {"12", 12}};
    for (const auto& c : cases) {
        menu().SoulsCountField().SetText(c.typed);
        Tap("_getSoulsButton");
        EXPECT_EQ(balance().Balance().SoulCurrency, c.souls) << c.typed;
    }
    menu().TimeCountField().SetText("90");
    Tap("_getTimeButton");
    EXPECT_EQ(balance().Balance().TimeCurrency, 90);
}

TEST_F(DevMenuUITest, TheChapterListUnlocksTheSelectedChapterAndANodeNeedsAnId) {
    EXPECT_EQ(menu().ChaptersDropDown().Options(), (std::vector<std::string>{"CH0", "CH1", "CH2", "CH12"}));
    EXPECT_EQ(menu().SelectedChapterID(), "CH12");  // the story-graph chapter is selected first
    menu().ChaptersDropDown().SetValue(2);
    Tap("UnlockChapterButton");
    auto& states = Engine::GetService<ChapterStateService>();
    EXPECT_EQ(states.GetChapterState(*states.FindChapter("CH1")), ChapterStateEnum::Completed);
    EXPECT_EQ(states.GetChapterState(*states.FindChapter("CH2")), ChapterStateEnum::Unlock);

    ScopedLogCapture capture;
    menu().NodeIdField().SetText("   ");
    Tap("LaunchNodeButton");
    EXPECT_TRUE(capture->Contains(LogLevel::Error, "Enter a node id to launch."));
    EXPECT_TRUE(menu().IsVisible());
}

}  // namespace
}  // namespace orvane
