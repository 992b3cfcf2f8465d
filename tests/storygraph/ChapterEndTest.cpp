/*
 * Plays a chapter of two nodes in a graph scene up to its end panel and follows what can happen
 * there: the reward, a paid replay, the community link and the way to the menu. The fixture
 * registers two scenes by hand. "Graph" builds a new player component on each load, and
 * "Bootstrap" stands for the menu and clears the pointer to it. Tests advance the loop until the
 * player reaches a state, click its buttons, and then compare balance, stats and preferences.
 * Scene loads and saves run in the background, so checks that follow a replay or an exit first let
 * several frames pass.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "core/BalanceConfiguration.h"
#include "core/BalanceService.h"
#include "core/GameSlotsService.h"
#include "core/Price.h"
#include "monetization/AdsService.h"
#include "monetization/PopupService.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "platform/engine/World.h"
#include "platform/vn/Engine.h"
#include "platform/vn/EngineServices.h"
#include "platform/vn/EngineTestFixture.h"
#include "platform/vn/ScriptPlayer.h"
#include "platform/vn/StateManager.h"
#include "platform/vn/UIManager.h"
#include "platform/vn/actors/BackgroundManager.h"
#include "platform/vn/actors/CharacterManager.h"
#include "story/ChapterService.h"
#include "story/ChapterStateService.h"
#include "story/ChaptersConfiguration.h"
#include "platform/engine/Application.h"
#include "story/community/CommunityLinks.h"
#include "storygraph/ScenaraUI.h"
#include "storygraph/Scenara_DisplayUI.h"
#include "storygraph/StatsManager.h"
#include "storygraph/StoryGraphService.h"
#include "storygraph/StoriesStorageLoader.h"

namespace orvane {
namespace {

// start (Tovren +1, flag "met") -> end.
constexpr const char* kGraph = R"({"stories": [{"ChapterIndex": 0, "StoryObject": "P"}], "parts": [{"name": "P",
  "nodes": [{"guid": "start-0001", "startNode": true, "ENDialogueText": "Hi", "events": "Tovren_romantic_+1\nmet"},
            {"guid": "end", "endNode": true, "ENDialogueText": "The end"}],
  "links": [{"guid": "start-0001", "targetGuid": "end"}]}]})";

// Counts scene loads in `visits` and `menus`, which lets a test tell a reloaded scene from one
// that merely looks the same. `player` changes with these loads and has to be read again after
// each.
class ChapterEndTest : public testing::EngineFixture {
protected:
    ChapterEndTest() {
        Resources::SetRoot(ORVANE_CONTENT_DIR);
        PlayerPrefs::Reload();
        RegisterEngineServices(ORVANE_CONTENT_DIR);
        UIManager::AddUI<ScenaraUI>(ScenaraUI::kName);
        Engine::AddService<BalanceService>();
        Engine::AddService<AdsService>();
        Engine::AddService<GameSlotsService>();
        // Built by a factory so that it receives the fixture's own configuration, with its single
        // chapter, as an argument.
        Engine::AddService<ChapterStateService>([this](ServiceLocator& services) {
            return std::make_unique<ChapterStateService>(services.Get<GameSlotsService>(), configuration);
        });
        Engine::AddService<ChapterService, StateManager, ScriptPlayer, GameSlotsService, ChapterStateService>();
        Engine::AddService<StoryGraphService>();
        PopupService::Initialize();
        world.Scenes().RegisterScene("Graph", [this](Scene&) {
            if (brokenScene) throw std::runtime_error("the scene's content is missing");
            ++visits;
            auto& object = GameObject::Create("ScenaraPlayer");
            // The object stays inactive while the component is added and given its stories.
            // Activating it earlier could start the player before it has a graph to play.
            object.SetActive(false);
            player = &object.AddComponent<Scenara_DisplayUI>();
            player->storiesStorage = StoriesStorageLoader::Parse(kGraph, "test.json");
            object.SetActive(true);
        });
        world.Scenes().RegisterScene("Bootstrap", [this](Scene&) {
            ++menus;
            // The player belongs to the scene being left, so the pointer is cleared. RunUntil()
            // checks it for null before use.
            player = nullptr;
        });
        // Set before the engine is initialized, so the balance starts with this amount. The reward
        // test counts from these 600.
        Engine::GetConfiguration<BalanceConfiguration>().TimeCurrencyDefault = 600;
        Run(Engine::InitializeAsync());
        // With no souls at the start, the amounts expected later follow from the reward and the
        // price alone.
        SetSouls(0);
        Run(Engine::GetService<ChapterService>().Load(Chapter()));
    }
    ~ChapterEndTest() override {
        Settle();
        Engine::Destroy();
    }
    // The function hides the type of the same name inside this class, which is why the return type
    // is written with its namespace.
    const orvane::Chapter& Chapter() { return *Engine::GetService<ChapterStateService>().FindChapter("CH9"); }
    BalanceService& Balance() { return Engine::GetService<BalanceService>(); }
    // Goes through `player`, so it may be called only while the graph scene is loaded.
    ScenaraUI& View() { return *player->View(); }
    // Advances frame by frame until the condition holds, for 600 frames at most. Running out of
    // frames is not reported here, so the caller's next check has to notice it.
    void RunUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 600 && !done(); ++i) {
            // The recap would otherwise hold up the start. It ignores early taps, so the tap is
            // repeated in each frame until the recap has closed.
            if (player && player->IsRecapShown() && !player->IsCoverUp()) View().recapContinue.Click();
            loop.Advance();
        }
    }
    // Background saves and scene loads both finish.
    void Frames() {
        // Alternates between settling tasks and running a frame, because work finished in one of
        // them can start something in the other.
        for (int i = 0; i < 10; ++i) {
            Settle();
            loop.Advance();
        }
    }
    // Plays from the first node to the end screen.
    void PlayToTheEnd(const char* language = "en") {
        RunUntil([this] { return player && player->IsRevealed() && !player->IsCoverUp(); });
        // Set before the first click, so the end panel is made in this language.
        player->LangType = language;
        // The first click moves from the start node to the end node. The second, after that node's
        // text is fully revealed, opens the end screen.
        View().nextBtn.Click();
        RunUntil([this] { return player->IsRevealed(); });
        View().nextBtn.Click();
        // A fatal failure leaves this helper but not the test that called it, so the test's own
        // checks still run.
        ASSERT_TRUE(player->IsEndShown());
    }
    // Gives null when there is no end panel or it has no such button. Tests use this both to find
    // a button and to check that the panel is present.
    Button* PanelButton(const char* name) {
        auto* panel = player->EndPanel();
        return panel ? panel->Find<Button>(name) : nullptr;
    }
    // Returns "(none)" for a missing panel or label, which keeps a line that is absent apart from
    // one that is present but empty.
    std::string PanelText(const char* name) {
        auto* panel = player->EndPanel();
        auto* label = panel ? panel->Find<Label>(name) : nullptr;
        return label ? label->Text() : "(none)";
    }
    // Reaches the wanted amount through the service's own increase and reduce calls, using the
    // difference: from 20 to 10 it takes away 10, and for an equal amount it does nothing.
    void SetSouls(int souls) {
        const int now = Balance().Balance().SoulCurrency;
        if (souls > now) Balance().IncreaseBalance(Price(CurrencyType::SoulCurrency, souls - now));
        if (souls < now) Balance().ReduceBalance(Price(CurrencyType::SoulCurrency, now - souls));
    }

    World world{loop};
    // The chapter names a launch scene, so loading it opens the "Graph" scene registered above.
    // The lambda is called on the spot to fill in the fields.
    ChaptersConfiguration configuration{{[] {
        orvane::Chapter chapter;
        chapter.ID = "CH9";
        chapter.StartScript = "CH9";
        chapter.LaunchScene = "Graph";
        return chapter;
    }()}};
    // Owned by its game object in the scene. It is null before the first load and after the menu
    // has loaded.
    Scenara_DisplayUI* player = nullptr;
    int visits = 0;
    bool brokenScene = false;
    int menus = 0;
    // Captures from before the constructor's body, so lines logged during set-up are included.
    ScopedLogCapture log;
};

TEST_F(ChapterEndTest, TheFirstEndGrantsTheRewardOnceAndAReplayStartsFromTheStartingStats) {
    PlayToTheEnd();
    EXPECT_EQ(Balance().Balance().SoulCurrency, 20);
    // The panel's 30 minutes are 1800 seconds, added to the 600 from the start: 2400 in all.
    EXPECT_EQ(Balance().Balance().TimeCurrency, 600 + 1800);
    // Stored in the preferences under the chapter's ID, so it is kept across the reload of the
    // scene that a replay causes.
    EXPECT_EQ(PlayerPrefs::GetInt("EndReward_CH9"), 1);
    EXPECT_EQ(PanelText("Title"), "Congratulations! Chapter 12 is complete");
    EXPECT_EQ(PanelText("Reward"), "Reward: 20 souls and 30 minutes");
    EXPECT_FALSE(View().menuBtn.IsActiveSelf()) << "the scene's own end controls stay hidden";
    EXPECT_EQ(Engine::GetService<ChapterStateService>().GetChapterState(Chapter()), ChapterStateEnum::Completed);
    EXPECT_EQ(StatsManager::GetStat(StatType::Romantic, "Tovren"), 1);

    // The question, then back: the end panel without its reward line.
    PanelButton("OkBtn")->Click();
    // The end panel and the question use the same button names. OkBtn asks the question on the
    // first and accepts it on the second, while CancelBtn leaves for the menu on the first and
    // goes back on the second.
    EXPECT_EQ(PanelText("Title"), "Play the chapter again?");
    EXPECT_EQ(PanelText("Body"), "The chapter will start from the beginning. Cost: 15 souls.");
    PanelButton("CancelBtn")->Click();
    EXPECT_EQ(PanelText("Reward"), "(none)");
    EXPECT_EQ(Balance().Balance().SoulCurrency, 20);

    // Accepted: 15 souls, the scene anew, the stats as the play-through began.
    PanelButton("OkBtn")->Click();
    PanelButton("OkBtn")->Click();
    // The overlay is up directly after the click, before a frame has run, so it covers the time
    // the scene takes to load.
    ASSERT_NE(player->LoadingOverlay(), nullptr);
    Frames();
    RunUntil([this] { return player->IsRevealed() && !player->IsCoverUp(); });
    // One visit from the constructor and one from the replay, so the scene was really built again
    // and `player` is a new component.
    EXPECT_EQ(visits, 2);
    // The reward of 20 less the price of 15.
    EXPECT_EQ(Balance().Balance().SoulCurrency, 5);
    // The first play-through left the stat at 1. Had the replay kept it, the first node's +1 would
    // have made it 2.
    EXPECT_EQ(StatsManager::GetStat(StatType::Romantic, "Tovren"), 1) << "the first node's +1 counted once";

    // The second end grants nothing.
    PlayToTheEnd();
    // A second reward would have made this 25.
    EXPECT_EQ(Balance().Balance().SoulCurrency, 5);
    EXPECT_EQ(PanelText("Reward"), "(none)");
}

TEST_F(ChapterEndTest, AReplayShortOfSoulsTakesNothingAndAFailedOneGivesTheSoulsBack) {
    PlayToTheEnd("ru");
    EXPECT_EQ(PanelText("Title"), "Поздравляем! Глава 12 пройдена") << "Russian without text records";
    // Less than the price of 15, so the accepted replay has to be refused.
    SetSouls(10);
    PanelButton("OkBtn")->Click();
    PanelButton("OkBtn")->Click();
    Settle();
    EXPECT_EQ(Balance().Balance().SoulCurrency, 10);
    EXPECT_EQ(PanelText("Reward"), "(none)");
    EXPECT_FALSE(PopupService::Instance()->GetPopupsCanvas().Children().empty()) << "the rewarded-ad popup opens";
    // The refusal comes before any loading begins, so the player stays on the end panel.
    EXPECT_EQ(player->LoadingOverlay(), nullptr);

    // The chapter's scene is gone: the replay fails after the overlay was up.
    SetSouls(30);
    // The chapter names a scene the game does not have.
    const_cast<orvane::Chapter&>(Chapter()).LaunchScene = "Missing";
    // The popup from the refused attempt may still lie over the end panel, so it is closed if it
    // is found.
    if (auto* close = PopupService::Instance()->GetPopupsCanvas().Find<Button>("Close")) close->Click();
    PanelButton("OkBtn")->Click();
    PanelButton("OkBtn")->Click();
    // The overlay proves that the replay got past the price check this time and began to load.
    ASSERT_NE(player->LoadingOverlay(), nullptr);
    Frames();
    // 30 less 15 when the replay began, and 15 given back when the scene could not be loaded.
    EXPECT_EQ(Balance().Balance().SoulCurrency, 30);
    EXPECT_EQ(player->LoadingOverlay(), nullptr);
    ASSERT_NE(PanelButton("OkBtn"), nullptr) << "the end panel is back";
    EXPECT_TRUE(log->Contains(LogLevel::Error, "[Scenara] The replay did not load the chapter's scene."));

    // The menu button leaves; a replay asked while leaving does nothing.
    PanelButton("CancelBtn")->Click();
    // Checked before frames are run, because the menu scene clears `player` when it loads.
    EXPECT_TRUE(player->IsLeaving());
    Frames();
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(Balance().Balance().SoulCurrency, 30);
}

TEST_F(ChapterEndTest, AnExitWithoutACurrentNodeKeepsTheSavedPositionAndStillLoadsTheMenu) {
    RunUntil([this] { return player && player->IsRevealed() && !player->IsCoverUp(); });
    // Showing the first node has already stored it as the position to resume from, which gives the
    // exit something it could overwrite.
    ASSERT_EQ(PlayerPrefs::GetString("LastNodeIndex"), "start-0001");
    // With no current node the exit has no position of its own to write. It must neither clear the
    // stored one nor stop because of this.
    player->currentNode = nullptr;
    View().exitToMenuBtn.Click();
    // The second tap comes while the exit is under way and must not start another load. The count
    // of one menu below shows this.
    View().exitToMenuBtn.Click();
    ASSERT_NE(player->LoadingOverlay(), nullptr);
    Frames();
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(PlayerPrefs::GetString("LastNodeIndex"), "start-0001");
}

TEST_F(ChapterEndTest, TheRecapTakesNoTapInItsFirstSecondAndAHalf) {
    // The content's recap text makes the fresh start open with it.
    for (int i = 0; i < 600 && !(player && player->IsRecapShown()); ++i) loop.Advance();
    // The loop above is written out because RunUntil() would tap the recap away by itself.
    ASSERT_TRUE(player->IsRecapShown());
    auto hintAlpha = [this] { return ScenaraUI::ButtonLabel(View().recapContinue).GetColor().a; };
    View().recapContinue.Click();
    loop.Advance();
    EXPECT_TRUE(player->IsRecapShown()) << "too early";
    EXPECT_EQ(hintAlpha(), 0) << "the hint waits until a tap can close the recap";
    // 1.6 s passes the limit of 1.5 s, after which the hint is visible and a tap is accepted.
    loop.AdvanceSeconds(1.6);
    // The hint pulses, so its exact value depends on the time. What can be relied on is the lower
    // bound of 0.55.
    EXPECT_GE(hintAlpha(), 0.55f);
    View().recapContinue.Click();
    EXPECT_FALSE(player->IsRecapShown());
}

TEST(RecapHintTest, TheHintStaysHiddenThenPulsesBetweenItsBounds) {
    // About 0.785 s. At 1.5 s the phase is 0 and the alpha 0.55, one quarter later it is pi/2 and
    // the alpha 1.0, and after two quarters it is pi and the alpha is back at 0.55.
    const double quarter = std::acos(-1.0) / 4;  // 2 x (t - 1.5) reaches pi/2
    const struct {
        double seconds, alpha;
    } cases[] = {{0, 0}, {1.49, 0}, {1.5, 0.55}, {1.5 + quarter, 1.0}, {1.5 + 2 * quarter, 0.55}};
    for (const auto& c : cases) EXPECT_NEAR(Scenara_DisplayUI::RecapHintAlpha(c.seconds), c.alpha, 1e-9) << c.seconds;
}

TEST_F(ChapterEndTest, TheCommunityLinkOpensAndTheEndPanelStays) {
    PlayToTheEnd();
    EXPECT_EQ(PanelText("Text"), "Chapter 13 — 28.12. News in our community");
    ASSERT_NE(PanelButton("CommunityLink"), nullptr);
    // Read after the end reward has been paid, so the difference below comes from the link alone.
    const int souls = Balance().Balance().SoulCurrency;
    PanelButton("CommunityLink")->Click();
    ASSERT_FALSE(Application::RequestedUrls().empty());
    // The language is the default of PlayToTheEnd(), and the link has to match it.
    EXPECT_EQ(Application::RequestedUrls().back(), CommunityLinks::PrimaryUrl("en"));
    EXPECT_EQ(Balance().Balance().SoulCurrency, souls + CommunityLinks::JoinRewardSouls()) << "the first opening grants";
    EXPECT_NE(PanelButton("OkBtn"), nullptr) << "the panel stays";
}

TEST_F(ChapterEndTest, ARestartFromTheChapterListStartsFromTheStartingStatsOnAClearedStage) {
    PlayToTheEnd();
    // The stat must already be raised here. Starting from 0, a restart that failed to put it back
    // would go unnoticed.
    ASSERT_EQ(StatsManager::GetStat(StatType::Romantic, "Tovren"), 1);
    // A script chapter's stage, left from before, does not stay behind the chapter's screen.
    Engine::GetService<BackgroundManager>().GetMainBackground();
    // Puts a character on the stage next to the background, so the empty lists after the restart
    // show that something was removed.
    Engine::GetService<CharacterManager>().GetOrAddActor("Miral");
    // What a chapter card's restart or replay runs, after its price was paid.
    Run(Engine::GetService<ChapterService>().RestartChapter(Chapter()));
    // Checked directly after the restart and before the new visit is played, so the clearing is
    // part of the restart itself.
    EXPECT_TRUE(Engine::GetService<BackgroundManager>().GetAllActors().empty());
    EXPECT_TRUE(Engine::GetService<CharacterManager>().GetAllActors().empty());
    // Waits for the new scene's player to show its first node. That node's event has to have run
    // before the stat is compared.
    RunUntil([this] { return player && player->IsRevealed() && !player->IsCoverUp(); });
    EXPECT_EQ(visits, 2);
    EXPECT_EQ(StatsManager::GetStat(StatType::Romantic, "Tovren"), 1) << "the first node's +1 counted once";
    EXPECT_EQ(View().dialogue.Text(), "Hi") << "the new visit shows its own node, not the last one";
}

}  // namespace
}  // namespace orvane
