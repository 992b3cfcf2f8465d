#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/DataFolder.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/ManualWallClock.h"
#include "platform/vn/Engine.h"
#include "platform/vn/EngineServices.h"
#include "platform/vn/EngineTestFixture.h"
#include "storygraph/ChaptersLook.h"

namespace orvane {
namespace {

class ChaptersLookTest : public testing::EngineFixture {
protected:
    ChaptersLookTest() {
        DataFolder::SetPath(data.Path());
        WallClock::SetCurrent(std::make_shared<ManualWallClock>(*DateTime::FromCivil(2026, 12, 27, 9, 5, 7)));
    }
    ~ChaptersLookTest() override {
        Settle();
        Engine::Destroy();
    }
    void StartEngine() {
        RegisterEngineServices(ContentRoot());
        Run(Engine::InitializeAsync());
    }
    // Runs the look to its end, frame by frame; the frames it took.
    int Match(ChaptersLook& look, bool& matched, LookTargets targets = {}) {
        auto task = look.MatchChaptersLook(std::move(targets));
        int frames = 0;
        for (; !task.IsCompleted() && frames < 2000; ++frames) loop.Advance(1, 0.1);
        matched = task.Result();
        return frames;
    }
};

TEST_F(ChaptersLookTest, TheExitButtonIsLabelledInTheGamesLanguage) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"ru", "В меню"}, {"uk", "До меню"}, {"de", "Menü"}, {"es", "Menú"}, {"ja", "メニュー"},
        {"ko", "메뉴"},   {"zh", "菜单"},   {"en", "Menu"}, {"fr", "Menu"}, {"pt", "Menu"}, {"RU", "Menu"},
    };
    for (const auto& [language, label] : cases) EXPECT_EQ(ChaptersLook::GetExitButtonLabel(language), label) << language;
}

TEST_F(ChaptersLookTest, ThePrinterIsAwaitedEightSecondsAtMostAndEachStepIsLogged) {
    StartEngine();
    struct Case {
        const char* name;
        double readyAfter;  // seconds; negative: never
        bool matched;
        const char* printerLine;
    };
    const std::vector<Case> cases = {
        {"ready", 0, true, "09:05:07 printer completed=True after 0.0s"},
        {"late", 2.5, true, "09:05:07 printer completed=True after 2.5s"},
        {"never", -1, false, "09:05:07 printer completed=False after 8.0s"},
    };
    for (const auto& c : cases) {
        const double start = Time::RealtimeSinceStartup();
        ChaptersLook::PrinterReady() = [&] { return c.readyAfter >= 0 && Time::RealtimeSinceStartup() - start >= c.readyAfter - 1e-9; };
        ChaptersLook look;
        bool matched = false;
        Match(look, matched);
        EXPECT_EQ(matched, c.matched) << c.name;
        const std::string expected = std::string(c.printerLine) + "\n" + (c.matched ? "09:05:07 no panel\n" : "");
        EXPECT_EQ(look.LogText(), expected) << c.name;
        Settle();
        EXPECT_EQ(ReadFile(data.Path() / "ch12look.txt"), expected) << c.name << ": the file holds the latest visit";
    }
}

TEST_F(ChaptersLookTest, WithoutThePrinterServiceTheLookStaysTheScenesOwn) {
    ChaptersLook look;
    bool matched = true;
    Match(look, matched);
    EXPECT_FALSE(matched);
    EXPECT_EQ(look.LogText(), "09:05:07 no printer manager\n");
}

}  // namespace
}  // namespace orvane
