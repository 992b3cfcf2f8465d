/*
 * Checks how launching a graph chapter affects the player's stats: script variables are carried
 * into them on the first load, a restart carries them over again, and active tester overrides
 * suppress the step. The fixture starts the engine with the chapter services and one configured
 * chapter, whose launch scene is a stub that counts its visits. Each test sets variables or stats,
 * runs a launch to its end and reads the outcome from StatsManager and PlayerPrefs.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/GameSlotsService.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/World.h"
#include "platform/vn/Engine.h"
#include "platform/vn/EngineServices.h"
#include "platform/vn/EngineTestFixture.h"
#include "platform/vn/ScriptPlayer.h"
#include "platform/vn/ScriptVariables.h"
#include "platform/vn/StateManager.h"
#include "story/ChapterService.h"
#include "story/ChapterStateService.h"
#include "story/ChaptersConfiguration.h"
#include "storygraph/DisplayBase.h"
#include "storygraph/QaOverrides.h"
#include "storygraph/StatsManager.h"
#include "storygraph/StoryGraphService.h"

namespace orvane {
namespace {

class ChapterLaunchTest : public testing::EngineFixture {
protected:
    ChapterLaunchTest() {
        PlayerPrefs::Reload();
        RegisterEngineServices(ContentRoot());
        Engine::AddService<GameSlotsService>();
        Engine::AddService<ChapterStateService>([this](ServiceLocator& services) {
            return std::make_unique<ChapterStateService>(services.Get<GameSlotsService>(), configuration);
        });
        Engine::AddService<ChapterService, StateManager, ScriptPlayer, GameSlotsService, ChapterStateService>();
        Engine::AddService<StoryGraphService>();
        // The scene name must equal the chapter's LaunchScene, or the launch would not reach this
        // counter.
        world.Scenes().RegisterScene("Graph", [this](Scene&) {
            ++visits;
            GameObject::Create("GraphRoot");
        });
        Run(Engine::InitializeAsync());
        chapters = &Engine::GetService<ChapterService>();
        variables = &Engine::GetService<ScriptVariables>();
    }
    // Destroying the engine in the destructor body ends it while world and configuration, which
    // its services use, still exist; members are destroyed after the body.
    ~ChapterLaunchTest() override {
        Settle();
        Engine::Destroy();
    }
    const Chapter& Graph() { return *Engine::GetService<ChapterStateService>().FindChapter("CH9"); }

    World world{loop};
    // Default member initialisers run before the constructor body, so the chapter is in place when
    // the service factory reads it.
    ChaptersConfiguration configuration{{[] {
        Chapter chapter;
        chapter.ID = "CH9";
        chapter.StartScript = "CH9";
        chapter.LaunchScene = "Graph";
        return chapter;
    }()}};
    ChapterService* chapters = nullptr;
    ScriptVariables* variables = nullptr;
    int visits = 0;
};

// Seeding keeps the larger value: Reputation is 5 against a variable of 3 and stays 5, while
// Tovren rises from nothing to 4. A variable that holds text counts as 0.
TEST_F(ChapterLaunchTest, TheFirstLaunchSeedsTheStatsFromTheScriptVariablesWithoutLoweringAny) {
    variables->Set("g_TovrenRelationship", 4);
    variables->Set("g_BrannicFriendship", 2);
    variables->Set("g_Unit29Relationship", std::string("not a number"));
    variables->Set("g_Reputation", 3);
    StatsManager::SetStat(StatType::Romantic, 9, "Miral");
    StatsManager::SetStat(StatType::Reputation, 5);
    Run(chapters->Load(Graph()));
    EXPECT_EQ(visits, 1);
    EXPECT_EQ(chapters->Chapter(), "CH9");
    EXPECT_EQ(StatsManager::GetStat(StatType::Romantic, "Tovren"), 4);
    EXPECT_EQ(StatsManager::GetStat(StatType::Friendship, "Pelk"), 2);
    EXPECT_EQ(StatsManager::GetStat(StatType::Romantic, "Kelvo"), 0);
    EXPECT_EQ(StatsManager::GetStat(StatType::Romantic, "Miral"), 9);
    EXPECT_EQ(StatsManager::GetStat(StatType::Reputation), 5);
    EXPECT_EQ(PlayerPrefs::GetInt("VNStatsSeeded_CH9"), 1);

    // Seeded once: a later load leaves the stats as the chapter made them; a restart seeds again.
    StatsManager::SetStat(StatType::Romantic, 1, "Tovren");
    Run(chapters->Load(Graph()));
    EXPECT_EQ(StatsManager::GetStat(StatType::Romantic, "Tovren"), 1);
    Run(chapters->RestartChapter(Graph()));
    EXPECT_EQ(StatsManager::GetStat(StatType::Romantic, "Tovren"), 4);
    EXPECT_EQ(visits, 3);
}

TEST_F(ChapterLaunchTest, TesterOverridesKeepTheStatsAndALaunchFromANodeQueuesIt) {
    QaOverrides::SetActive(true);
    variables->Set("g_TovrenRelationship", 4);
    // The node id is stored without its surrounding spaces. The seeded marker stays unset, so
    // skipping the step is not recorded as having done it.
    Run(chapters->LaunchFromNode(&Graph(), "  node-7 "));
    EXPECT_EQ(StatsManager::GetStat(StatType::Romantic, "Tovren"), 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("VNStatsSeeded_CH9"));
    EXPECT_EQ(PlayerPrefs::GetString(DisplayBase::PendingLaunchNodeKey), "node-7");
    EXPECT_EQ(visits, 1);
}

}  // namespace
}  // namespace orvane
