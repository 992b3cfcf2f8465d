/*
 * Plays small JSON story graphs through the real display component, frame by frame, and checks
 * what the player sees, pays and keeps. A test first calls StartEngine, which fixes the starting
 * time currency and the ad delays, then Visit, which builds the scene object over a graph, and
 * then Reveal, which runs frames until the node is fully shown. Taps go through the view's
 * buttons, and their effects are read back from the current node, the balance, the preferences,
 * the log and a journal of analytics calls. Preferences and balance carry over between visits
 * within one test, which is what the resume checks rest on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/AnalyticService.h"
#include "core/BalanceConfiguration.h"
#include "core/BalanceService.h"
#include "core/IAnalyticSender.h"
#include "monetization/AdsService.h"
#include "monetization/PopupService.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "platform/engine/World.h"
#include "platform/sdk/LocalAdsSdk.h"
#include "platform/sdk/SdkHost.h"
#include "platform/vn/Engine.h"
#include "platform/vn/EngineServices.h"
#include "platform/vn/EngineTestFixture.h"
#include "platform/vn/UIManager.h"
#include "storygraph/ScenaraGameOptions.h"
#include "storygraph/ScenaraUI.h"
#include "storygraph/Scenara_DisplayUI.h"
#include "storygraph/Scenara_MusicSource.h"
#include "platform/vn/actors/AudioManager.h"
#include "storygraph/StatsManager.h"
#include "storygraph/StoriesStorageLoader.h"

namespace orvane {
namespace {

// Flattens the analytics calls into lines of text, so a test can compare the whole sequence at
// once. Minigame results and loading screens are dropped and never show up in the journal.
class RecordingSender final : public IAnalyticSender {
public:
    explicit RecordingSender(std::vector<std::string>& journal) : journal_(journal) {}
    void SendProgressEvent(const std::string& chapter, int progress) override {
        journal_.push_back("progress " + chapter + " " + std::to_string(progress));
    }
    void SendChoice(const std::string& chapter, const std::string& group, const std::string& choice) override {
        journal_.push_back("choice " + chapter + " " + group + " " + choice);
    }
    void SendMinigameResult(const std::string&, const std::string&, MinigameResult) override {}
    void SendLoadingScreen(const std::string&) override {}
    void SendOtherEvent(const std::string& chapter, const std::string& group, const std::string& value) override {
        journal_.push_back("other " + chapter + " " + group + " " + value);
    }

private:
    // Refers to the fixture's vector and does not own it, so the vector has to outlive the sender.
    std::vector<std::string>& journal_;
};

// start (one Next) -> ask (choice 1 for 90 s "Trust her", choice 2 free "Leave") -> trust / leave -> end.
constexpr const char* kGraph = R"({"stories": [{"ChapterIndex": 0, "StoryObject": "P"}], "parts": [{"name": "P",
  "nodes": [
    {"guid": "start-0001", "startNode": true, "ENDialogueText": "Hi", "events": "Tovren_romantic_+1"},
    {"guid": "a1b2c3d4-ask", "ENDialogueText": "Well?", "choices": 2, "choice1ENDialogueText": "Trust her",
     "choice2ENDialogueText": "Leave", "priceForChoice1": 90, "choice1EventId": "Miral_friendship_+2"},
    {"guid": "trust", "ENDialogueText": "Good.", "events": "trusted"},
    {"guid": "leave", "ENDialogueText": "Bye."},
    {"guid": "end", "endNode": true, "ENDialogueText": "The end"}],
  "links": [{"guid": "start-0001", "targetGuid": "a1b2c3d4-ask"}, {"guid": "a1b2c3d4-ask", "targetGuid": "trust"},
            {"guid": "a1b2c3d4-ask", "targetGuid": "leave"}, {"guid": "trust", "targetGuid": "end"},
            {"guid": "leave", "targetGuid": "end"}]}]})";

// Owns the frame-driven engine and at most one scene object at a time. `player` and `music` point
// into `object`, so they are valid only after Visit and change with each new visit.
class NodePlayerTest : public testing::EngineFixture {
protected:
    // Services are registered here but initialized only in StartEngine, which leaves room for a
    // test to choose its balance and ads first.
    NodePlayerTest() {
        Resources::SetRoot(ORVANE_CONTENT_DIR);
        PlayerPrefs::Reload();
        RegisterEngineServices(ORVANE_CONTENT_DIR);
        UIManager::AddUI<ScenaraUI>(ScenaraUI::kName);
        Engine::AddService<BalanceService>();
        Engine::AddService<AnalyticService>();
        Engine::AddService<AdsService>();
        PopupService::Initialize();
    }
    // The teardown runs in the destructor body, while the members still exist: the scene object
    // goes first, then the pending work settles, then the engine and its services go. The sender
    // held by the analytics service refers to `journal`, which is destroyed only afterwards.
    ~NodePlayerTest() override {
        if (object) Destroy(*object);
        Settle();
        Engine::Destroy();
    }

    // `seconds` is the time currency at the start. The default delay of 1000 s keeps a rewarded ad
    // from becoming ready within the short span a test simulates.
    void StartEngine(int seconds, double rewardedDelay = 1000) {
        LocalAdsSdk::Settings settings;
        settings.rewarded.readyDelaySeconds = rewardedDelay;
        settings.interstitial.readyDelaySeconds = 1000;
        ads = std::make_shared<LocalAdsSdk>(settings);
        SdkServices services;
        services.ads = ads;
        SdkHost::Replace(std::move(services));
        // Must precede InitializeAsync, so that the default is in place when the services start;
        // the ads SDK is put in place before it for the same reason.
        Engine::GetConfiguration<BalanceConfiguration>().TimeCurrencyDefault = seconds;
        Run(Engine::InitializeAsync());
        Engine::GetService<AnalyticService>().AddSender(std::make_shared<RecordingSender>(journal));
    }
    // A new visit of the chapter's scene over `graph`.
    void Visit(const char* graph = kGraph) {
        // The old scene object is destroyed and its pending work settled before the new one is
        // created, so two players never run side by side over the same preferences.
        if (object) Destroy(*object);
        Settle();
        object = &GameObject::Create("ScenaraPlayer");
        // Kept inactive while the components are added and the graph is assigned; activating it
        // earlier would start the player without a story.
        object->SetActive(false);
        music = &object->AddComponent<Scenara_MusicSource>();
        player = &object->AddComponent<Scenara_DisplayUI>();
        player->storiesStorage = StoriesStorageLoader::Parse(graph, "test.json");
        object->SetActive(true);
    }
    // Frames until the node on screen is fully shown; the recap of a fresh start is tapped away.
    void Reveal() {
        // Text fully shown is not enough: the cover must be gone and no automatic advance may be
        // waiting, or the node could still change under the test.
        RunUntil([this] { return player->IsRevealed() && !player->IsCoverUp() && !player->HasPendingAdvance(); });
    }
    void RunUntil(const std::function<bool()>& done) {
        // Stops after 600 frames without reporting a failure, so a condition that never comes true
        // shows up in the caller's next expectation instead of hanging the run.
        for (int i = 0; i < 600 && !done(); ++i) {
            if (player->IsRecapShown() && !player->IsCoverUp()) View().recapContinue.Click();
            loop.Advance();
        }
    }
    ScenaraUI& View() { return *player->View(); }
    void ShortOfTime(bool adReady);
    // Gives "none" before a node is set, so a failed expectation prints a readable value instead
    // of dereferencing null.
    std::string Node() const { return player->currentNode ? player->currentNode->guid : "none"; }
    int Time() { return Engine::GetService<BalanceService>().Balance().TimeCurrency; }

    World world{loop};
    std::shared_ptr<LocalAdsSdk> ads;
    std::vector<std::string> journal;
    GameObject* object = nullptr;
    Scenara_DisplayUI* player = nullptr;
    Scenara_MusicSource* music = nullptr;
    ScopedLogCapture log;
};

TEST_F(NodePlayerTest, AFreshStartShowsTheFirstNodeAndAPricedChoiceIsPaidOnce) {
    StartEngine(600);
    Visit();
    loop.Advance();
    // Before the first node is on screen (the cover, the recap) nothing takes a tap.
    EXPECT_TRUE(player->IsCoverUp());
    EXPECT_TRUE(player->IsInputLocked());
    EXPECT_FALSE(View().nextBtn.IsActiveSelf());
    EXPECT_FALSE(View().choiceBtn[0]->IsActiveSelf());
    // Calls the player directly because the button is hidden; this shows that the lock itself
    // refuses the choice, not just the missing button.
    player->TapChoice(0);
    EXPECT_EQ(Node(), "start-0001");
    EXPECT_EQ(Time(), 600);

    Reveal();
    EXPECT_EQ(View().dialogue.Text(), "Hi");
    EXPECT_TRUE(View().nextBtn.IsActiveSelf());
    EXPECT_EQ(StatsManager::GetStat(StatType::Romantic, "Tovren"), 1);
    View().nextBtn.Click();
    Reveal();
    EXPECT_EQ(Node(), "a1b2c3d4-ask");
    // Prices are in seconds and shown as minutes and seconds: 90 becomes "01:30", and a free
    // choice still shows "00:00".
    EXPECT_EQ(View().choicePrice[0]->Text(), "01:30");
    EXPECT_EQ(View().choicePrice[1]->Text(), "00:00");
    EXPECT_FALSE(View().choiceBtn[2]->IsActiveSelf());

    // Two taps in one frame: the second finds input locked and pays nothing.
    View().choiceBtn[0]->Click();
    View().choiceBtn[0]->Click();
    // 600 - 90 = 510; paying twice would leave 420. The choice's own event is counted once too, so
    // friendship is 2 and not 4.
    EXPECT_EQ(Time(), 510);
    EXPECT_EQ(Node(), "trust");
    EXPECT_EQ(StatsManager::GetStat(StatType::Friendship, "Miral"), 2);
    // The journal carries the part of the guid before the hyphen, "a1b2c3d4" from "a1b2c3d4-ask".
    // A single paid_choice entry confirms that the second tap was not reported either.
    EXPECT_EQ(journal, (std::vector<std::string>{"progress Chapter12 0", "choice Chapter12 a1b2c3d4 Trust her",
                                                 "other Chapter12 paid_choice a1b2c3d4:Trust her"}));
}

// The priced choice costs 90 and the balance is 60, so it can't be paid in either variant.
// `adReady` decides whether a rewarded ad is there to offer.
void NodePlayerTest::ShortOfTime(bool adReady) {
    StartEngine(60, adReady ? 0.5 : 1000);
    // One second passes the 0.5 s delay of the ready variant and stays far below the 1000 s of the
    // other.
    loop.AdvanceSeconds(1);
    Visit();
    Reveal();
    View().nextBtn.Click();
    Reveal();
    View().choiceBtn[0]->Click();
    EXPECT_EQ(Time(), 60);
    EXPECT_EQ(Node(), "a1b2c3d4-ask");
    EXPECT_FALSE(player->IsInputLocked()) << "the node stays live for another tap";
    const bool popupShown = !PopupService::Instance()->GetPopupsCanvas().Children().empty();
    EXPECT_EQ(popupShown, adReady);
    // Without an ad the player turns to MonetizationService, which this fixture does not register,
    // so the logged error is the sign that this path was taken.
    EXPECT_EQ(log->Contains(LogLevel::Error, "Failed to get service 'MonetizationService'"), !adReady);
    const bool offered = std::find(journal.begin(), journal.end(), "other Chapter12 rewarded_offer paid_choice") != journal.end();
    EXPECT_EQ(offered, adReady);
    // Once the popup is closed, the free choice still goes.
    if (auto* close = PopupService::Instance()->GetPopupsCanvas().Find<Button>("Close")) close->Click();
    // The free choice has to work after the refused one in both variants, which proves that the
    // failed payment left no lock behind.
    View().choiceBtn[1]->Click();
    EXPECT_EQ(Node(), "leave");
}

TEST_F(NodePlayerTest, AChoiceShortOfTimeTakesNothingAndOffersTheRewardedAd) { ShortOfTime(true); }
TEST_F(NodePlayerTest, AChoiceShortOfTimeWithoutAnAdTakesNothingAndSaysWhy) { ShortOfTime(false); }

TEST_F(NodePlayerTest, ThePositionIsSavedWithTheEventsSoAResumeCountsThemOnce) {
    StartEngine(600);
    Visit();
    Reveal();
    View().nextBtn.Click();
    Reveal();
    View().choiceBtn[0]->Click();
    // The next node's events ran; its text is still being revealed when the app is killed.
    loop.Advance();
    ASSERT_TRUE(player->IsRevealing());
    // The position is already on the new node although its text is still appearing. Position and
    // events have to be stored together: with the old position saved, a resume would run the
    // choice again and count its effects twice.
    EXPECT_EQ(PlayerPrefs::GetString("LastNodeIndex"), "trust");
    EXPECT_TRUE(PlayerPrefs::HasKey("trusted"));
    // Saving and reloading leaves just what reached storage, as after a restart of the app. The
    // engine itself keeps running, so the balance checked at the end shows that resuming does not
    // charge again.
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Reload();

    Visit();
    EXPECT_TRUE(player->isResumingSession);
    Reveal();
    EXPECT_EQ(Node(), "trust");
    EXPECT_EQ(StatsManager::GetStat(StatType::Friendship, "Miral"), 2);
    EXPECT_EQ(StatsManager::GetStat(StatType::Romantic, "Tovren"), 1);
    EXPECT_EQ(Time(), 510);
}

TEST_F(NodePlayerTest, ATapDuringTheRevealAdvancesAtOnce) {
    StartEngine(600);
    Visit(R"({"stories": [{"ChapterIndex": 0, "StoryObject": "P"}], "parts": [{"name": "P",
      "nodes": [{"guid": "s", "startNode": true, "ENDialogueText": "A long line that takes a while"},
                {"guid": "n", "ENDialogueText": "Next"}], "links": [{"guid": "s", "targetGuid": "n"}]}]})");
    RunUntil([this] { return player->IsRevealing(); });
    loop.Advance();
    ASSERT_TRUE(player->IsRevealing());
    // The tap goes straight to the next node; it does not merely complete the line.
    View().nextBtn.Click();
    EXPECT_EQ(Node(), "n");
    Reveal();
    EXPECT_EQ(View().dialogue.Text(), "Next");
}

// "é" and "ж" take two bytes each in UTF-8, so stepping by bytes would show half a character for a
// frame. A tag has to appear in one step, or its raw letters would flash on screen.
TEST_F(NodePlayerTest, TheRevealStepsByCodePointAndTakesATagWhole) {
    StartEngine(600);
    Visit(R"({"stories": [{"ChapterIndex": 0, "StoryObject": "P"}], "parts": [{"name": "P",
      "nodes": [{"guid": "s", "startNode": true, "ENDialogueText": "é<b>ж</b>"}], "links": []}]})");
    std::vector<std::string> shown;
    for (int i = 0; i < 600 && !player->IsRevealed(); ++i) {
        if (player->IsRecapShown() && !player->IsCoverUp()) View().recapContinue.Click();
        loop.Advance();
        const std::string text = View().dialogue.Text();
        // Records a text only when it differs from the last one, so the list holds the reveal's
        // steps however many frames each step lasts.
        if (!text.empty() && (shown.empty() || shown.back() != text)) shown.push_back(text);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"é", "é<b>", "é<b>ж", "é<b>ж</b>"}));

    // A reading speed of 0 must still end with the whole text shown, not with a reveal that never
    // finishes.
    scenara::GameOptions::SetReadingSpeed(0);
    Visit();
    Reveal();
    EXPECT_EQ(View().dialogue.Text(), "Hi");
}

// Covers two ways past a node that gives the player no choice to tap: silent nodes advance by
// themselves, at a limited rate, and a node whose choices are all closed offers Next.
TEST_F(NodePlayerTest, SilentBranchesPassOnLaterFramesAndClosedChoicesFallBackToNext) {
    // s -> twenty silent nodes without text, each going to the next one's open link -> closed -> end.
    std::string nodes = R"({"guid": "s", "startNode": true, "ENDialogueText": "Go"})";
    std::string links = R"({"guid": "s", "targetGuid": "q0"})";
    for (int i = 0; i < 20; ++i) {
        const std::string id = "q" + std::to_string(i), next = i == 19 ? "closed" : "q" + std::to_string(i + 1);
        nodes += R"(, {"guid": ")" + id + R"(", "choices": 2})";
        // The first link of each silent node leads to a guid that does not exist, so the advance
        // has to skip it and take the second.
        links += R"(, {"guid": ")" + id + R"(", "targetGuid": "nowhere"}, {"guid": ")" + id + R"(", "targetGuid": ")" + next + R"("})";
    }
    nodes += R"(, {"guid": "closed", "ENDialogueText": "Stuck?", "choices": 2, "choice1ENDialogueText": "A",
                   "choice2ENDialogueText": "B", "choice1Condition": "never", "choice2Condition": "never"},
                  {"guid": "end", "endNode": true, "ENDialogueText": "End"})";
    links += R"(, {"guid": "closed", "targetGuid": "end"}, {"guid": "closed", "targetGuid": "end"})";
    const std::string graph = R"({"stories": [{"ChapterIndex": 0, "StoryObject": "P"}], "parts": [{"name": "P", "nodes": [)" +
                              nodes + "], \"links\": [" + links + "]}]}";
    StartEngine(600);
    Visit(graph.c_str());
    Reveal();
    View().nextBtn.Click();
    EXPECT_EQ(Node(), "q0");
    loop.Advance();
    // One frame takes sixteen steps, from q0 to q16; the remaining four, through q19 to "closed",
    // fall to later frames. The limit keeps a long or circular chain of silent nodes from blocking
    // a frame.
    EXPECT_EQ(Node(), "q16") << "at most sixteen automatic advances a frame";
    Reveal();
    EXPECT_EQ(Node(), "closed");
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "[Scenara] Node 'closed' offers no open choice; Next follows its first link."));
    EXPECT_FALSE(View().choiceBtn[0]->IsActiveSelf());
    ASSERT_TRUE(View().nextBtn.IsActiveSelf());
    // Both conditions name the flag "never", which is not set, so neither choice is open and Next
    // takes the first link, to "end".
    View().nextBtn.Click();
    EXPECT_EQ(Node(), "end");
    Reveal();
    View().nextBtn.Click();
    EXPECT_TRUE(player->IsEndShown());
}

// Starts from a saved position on the end node. The node has to be shown again before the story
// finishes, and the ending is reported when it is tapped.
TEST_F(NodePlayerTest, ResumingOnTheLastEndNodeShowsItAndTheNextTapFinishes) {
    StartEngine(600);
    PlayerPrefs::SetString("LastStoryIndex", "P");
    PlayerPrefs::SetString("LastNodeIndex", "end");
    PlayerPrefs::SetInt("Tovren_romanticstat", 5);
    Visit();
    Reveal();
    EXPECT_EQ(Node(), "end");
    EXPECT_EQ(View().dialogue.Text(), "The end");
    View().nextBtn.Click();
    EXPECT_TRUE(player->IsEndShown());
    // The journal opens with progress 100 and has no entry for the start node, so the resume went
    // directly to the saved one.
    EXPECT_EQ(journal, (std::vector<std::string>{"progress Chapter12 100", "other Chapter12 end_reward 20s_30m"}));
}

}  // namespace
}  // namespace orvane

namespace orvane {
namespace {

TEST_F(NodePlayerTest, MusicFollowsTheGamesMusicVolumeAndANegativePriceIsRefused) {
    StartEngine(600);
    Engine::GetService<AudioManager>().SetMusicVolume(0.8f);
    Visit(R"({"stories": [{"ChapterIndex": 0, "StoryObject": "P"}], "parts": [{"name": "P",
      "nodes": [{"guid": "s", "startNode": true, "ENDialogueText": "x", "backgroundMusic": "Music/A"}], "links": []}]})");
    Reveal();
    // 90 frames of 1/60 s make 1.5 s, time for the music to reach its full volume before it is
    // compared with the 0.8 set above.
    loop.Advance(90, 1.0 / 60);
    EXPECT_EQ(music->Clip(), "Music/A");
    EXPECT_FLOAT_EQ(music->Volume(), 0.8f);

    // Subtracting -30 would raise the balance to 630, so a negative price is refused with an error
    // and the balance stays at 600. A price of 0 is accepted and takes nothing.
    EXPECT_FALSE(player->IsCanPaid(-30));
    EXPECT_EQ(Time(), 600);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "[Scenara] A choice price of -30 is refused."));
    EXPECT_TRUE(player->IsCanPaid(0));
    EXPECT_EQ(Time(), 600);
}

}  // namespace
}  // namespace orvane
