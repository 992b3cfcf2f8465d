/*
 * Checks the analytics events that ChapterProgressLog sends during a chapter, and the values it
 * stores between sessions. The fixture builds a forty-node story graph, numbers its nodes and
 * starts a session against a local analytics SDK, a hand-set wall clock and a known time balance.
 * A test moves the clocks or the balance, calls the log and compares the text of the events
 * collected by Sent. Percentages come from a node's breadth-first number, so the shape of the
 * graph determines the expected figures.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/BalanceConfiguration.h"
#include "core/BalanceService.h"
#include "core/Price.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/ManualWallClock.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/sdk/LocalAnalyticsSdk.h"
#include "platform/sdk/SdkHost.h"
#include "platform/vn/Engine.h"
#include "platform/vn/EngineServices.h"
#include "platform/vn/EngineTestFixture.h"
#include "storygraph/ChapterProgressLog.h"
#include "storygraph/StoriesStorageLoader.h"
#include "support/AnalyticsEvents.h"

namespace orvane {
namespace {

// Node i links to 2i+1 and 2i+2, so the breadth-first number of "n<i>" is i; the last node
// links back to the first, which the walk must not number twice.
std::string FortyNodeGraph() {
    std::string nodes, links;
    for (int i = 0; i < 40; ++i) {
        // Nodes 0 to 18 have two children, node 19 has one (2 * 19 + 1 = 39), and nodes 20 to 39
        // have none.
        const int children = (2 * i + 2 < 40) ? 2 : (2 * i + 1 < 40) ? 1 : 0;
        if (i > 0) nodes += ", ";
        // A node without children is still given one choice, hence the max. The start flag goes on
        // node 0 alone, which makes it number 0 of the walk.
        nodes += R"({"guid": "n)" + std::to_string(i) + R"(-guid-long")" + (i == 0 ? R"(, "startNode": true)" : "") +
                 R"(, "choices": )" + std::to_string(std::max(children, 1)) + "}";
        for (int c = 1; c <= children; ++c) {
            if (!links.empty()) links += ", ";
            links += R"({"guid": "n)" + std::to_string(i) + R"(-guid-long", "targetGuid": "n)" + std::to_string(2 * i + c) + R"(-guid-long"})";
        }
    }
    // The leading comma is valid because node 0 has already put links into the string.
    links += R"(, {"guid": "n39-guid-long", "targetGuid": "n0-guid-long"})";
    return R"({"stories": [{"ChapterIndex": 0, "StoryObject": "P"}], "parts": [{"name": "P", "nodes": [)" + nodes +
           "], \"links\": [" + links + "]}]}";
}

class ChapterProgressLogTest : public testing::EngineFixture {
protected:
    // The analytics SDK and the clock are put in place before the engine starts, and the default
    // balance is set before initialisation so that the tests begin with 300, the time_left seen in
    // their events. The node order must be built before percentages can be asked for.
    ChapterProgressLogTest() {
        PlayerPrefs::Reload();
        SdkServices services;
        services.analytics = sdk;
        SdkHost::Replace(std::move(services));
        WallClock::SetCurrent(wallClock);
        RegisterEngineServices(ContentRoot());
        Engine::AddService<BalanceService>();
        Engine::GetConfiguration<BalanceConfiguration>().TimeCurrencyDefault = 300;
        Run(Engine::InitializeAsync());
        storage = StoriesStorageLoader::Parse(FortyNodeGraph(), "forty.json");
        story = storage->FirstPart();
        log.BuildNodeOrder(story);
        log.StartSession();
    }
    ~ChapterProgressLogTest() override {
        Settle();
        Engine::Destroy();
    }
    const NodeData* Node(int i) const { return story->GetCurrentNode("n" + std::to_string(i) + "-guid-long"); }
    // Returns the events since the previous call: after reading them it installs a fresh SDK, so
    // the next comparison starts from an empty list. The shared pointer in the fixture has to be
    // replaced together with the one in the host, or later reads would look at the old SDK.
    std::vector<std::string> Sent() {
        auto lines = testing::DescribeEvents(*sdk);
        sdk = std::make_shared<LocalAnalyticsSdk>(data.Path(), LocalAnalyticsSdk::Settings{});
        SdkServices services;
        services.analytics = sdk;
        SdkHost::Replace(std::move(services));
        return lines;
    }
    // Reaches the wanted balance through the service's own increase and reduce calls, using the
    // difference: from 300 to 1200 it adds 900. An equal balance causes no call.
    void SetTime(int seconds) {
        auto& balance = Engine::GetService<BalanceService>();
        const int now = balance.Balance().TimeCurrency;
        if (seconds > now) balance.IncreaseBalance(Price(CurrencyType::TimeCurrency, seconds - now));
        if (seconds < now) balance.ReduceBalance(Price(CurrencyType::TimeCurrency, now - seconds));
    }

    std::shared_ptr<LocalAnalyticsSdk> sdk = std::make_shared<LocalAnalyticsSdk>(data.Path(), LocalAnalyticsSdk::Settings{});
    std::shared_ptr<ManualWallClock> wallClock =
        std::make_shared<ManualWallClock>(*DateTime::FromCivil(2026, 12, 27, 10, 0, 0));
    std::shared_ptr<const StoriesStorage> storage;
    // Points into storage, which must therefore stay alive as long as this is used.
    const StoryObject* story = nullptr;
    ChapterProgressLog log;
};

// The percentage is the node number times 100 over the total, rounded down: node 3 gives 7.5, so
// 7, and node 39 gives 97.5, so 97. Events carry it rounded down to a multiple of five, and one is
// sent when that step exceeds the highest sent so far.
TEST_F(ChapterProgressLogTest, ProgressRisesInFiveStepsByTheBreadthFirstNumber) {
    EXPECT_EQ(log.NodeTotal(), 40);
    ChapterProgressLog::ResetForFreshStart();
    struct Case {
        int node;
        int pct;
        const char* sent;  // empty: nothing sent
    };
    // Node 3 is still in step 5, which node 2 has sent, and the return to node 2 falls below 10,
    // so both stay silent. Each case adds three seconds of play, which gives 6, 12 and 18 in the
    // events. The node id is cut to eight characters.
    const std::vector<Case> cases = {
        {0, 0, ""},
        {2, 5, R"(ch_progress(chapter: "Chapter12", pct: 5, node: "n2-guid-", elapsed_s: 6))"},
        {3, 7, ""},
        {4, 10, R"(ch_progress(chapter: "Chapter12", pct: 10, node: "n4-guid-", elapsed_s: 12))"},
        {2, 5, ""},
        {39, 97, R"(ch_progress(chapter: "Chapter12", pct: 95, node: "n39-guid", elapsed_s: 18))"},
    };
    for (const auto& c : cases) {
        loop.AdvanceSeconds(3, 0.5);
        EXPECT_EQ(log.CurrentPct(Node(c.node)), c.pct) << c.node;
        log.LogProgress(Node(c.node));
        const auto sent = Sent();
        EXPECT_EQ(sent, std::string(c.sent).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.sent}) << c.node;
    }
    // The stored value is the step that was sent, 95, and not the exact 97.
    EXPECT_EQ(PlayerPrefs::GetInt(ChapterProgressLog::PctKey), 95);
    // No node gives -1, which keeps it apart from the 0 of the first node.
    EXPECT_EQ(log.CurrentPct(nullptr), -1);
}

TEST_F(ChapterProgressLogTest, LaterPartsGoOnCountingAfterThePartsBeforeThem) {
    // A (a1 -> a2, an end going on to B) and B (b1 -> b2, an end going back to A, which is not
    // counted again); the part C that nothing names stays out.
    const auto parts = StoriesStorageLoader::Parse(R"({"stories": [{"ChapterIndex": 0, "StoryObject": "A"}],
      "parts": [{"name": "A", "nodes": [{"guid": "a1", "startNode": true}, {"guid": "a2", "endNode": true, "nextStoryPart": "B"}],
                 "links": [{"guid": "a1", "targetGuid": "a2"}]},
                {"name": "B", "nodes": [{"guid": "b1", "startNode": true}, {"guid": "b2", "endNode": true, "nextStoryPart": "A"}],
                 "links": [{"guid": "b1", "targetGuid": "b2"}]},
                {"name": "C", "nodes": [{"guid": "c1", "startNode": true}], "links": []}]})",
                                                   "parts.json");
    ASSERT_NE(parts, nullptr);
    const StoryObject* a = parts->FindPart("A");
    const StoryObject* b = parts->FindPart("B");
    log.BuildNodeOrder(a);
    EXPECT_EQ(log.NodeTotal(), 4);
    ChapterProgressLog::ResetForFreshStart();
    struct Case {
        const StoryObject* part;
        const char* guid;
        int pct;
        int sentStep;  // -1: nothing sent
    };
    // With four nodes over two parts, a1, a2, b1 and b2 are numbers 0 to 3, so each is worth 25
    // percent.
    const Case cases[] = {{a, "a1", 0, -1}, {a, "a2", 25, 25}, {b, "b1", 50, 50}, {b, "b2", 75, 75}};
    for (const auto& c : cases) {
        const NodeData* node = c.part->GetCurrentNode(c.guid);
        EXPECT_EQ(log.CurrentPct(node), c.pct) << c.part->name() << " " << c.guid;
        log.LogProgress(node);
        const auto sent = Sent();
        // The size is asserted before sent[0] is read, so a missing event stops the test instead
        // of indexing an empty vector.
        ASSERT_EQ(sent.size(), c.sentStep < 0 ? 0u : 1u) << c.part->name() << " " << c.guid;
        if (c.sentStep < 0) continue;
        // The comma after the number ensures that the whole value matches and not just its first
        // digits.
        EXPECT_NE(sent[0].find("pct: " + std::to_string(c.sentStep) + ","), std::string::npos) << sent[0];
    }
    // A node that the walk never reached has no number and gives -1, like a null node.
    EXPECT_EQ(log.CurrentPct(parts->FindPart("C")->GetFirstNode()), -1);
    // Ordered from a later part, the count starts there.
    log.BuildNodeOrder(b);
    // The end of B leads on to A, so the total is still four and b2, now number 1, gives 25;
    // counting B alone would give 50.
    EXPECT_EQ(log.CurrentPct(b->GetCurrentNode("b2")), 25);
}

TEST_F(ChapterProgressLogTest, ChoiceShortageExitAndCompletionSendTheirParametersInOrder) {
    ChapterProgressLog::ResetForFreshStart();
    loop.AdvanceSeconds(10, 0.5);
    // Node 2 offers choices priced 0, 60 and 120 (only the price fields matter here).
    NodeData node = *Node(2);
    node.choices = 3;
    node.priceForChoice1 = 0;
    node.priceForChoice2 = 60;
    node.priceForChoice3 = 120;
    // The option is a zero-based index reported from one, so 2 becomes option 3. The callback says
    // which choices are available, and the price range covers just those: with all three it is 0
    // to 120, and without the first it is 60 to 120. A price no higher than the minimum counts as
    // cheapest, and paid tells whether the price is above zero.
    log.LogChoice(&node, "n2-guid-", 2, [](int) { return true; });
    log.LogChoice(&node, "n2-guid-", 0, [](int i) { return i > 0; });
    log.LogNoCurrency(&node, 120);
    log.LogExit(&node, "menu");
    EXPECT_EQ(Sent(), (std::vector<std::string>{
                          R"(ch_choice(chapter: "Chapter12", node: "n2-guid-", option: 3, price: 120, paid: 1, cheapest: 0, min_price: 0, max_price: 120, time_left: 300, pct: 5, elapsed_s: 10))",
                          R"(ch_choice(chapter: "Chapter12", node: "n2-guid-", option: 1, price: 0, paid: 0, cheapest: 1, min_price: 60, max_price: 120, time_left: 300, pct: 5, elapsed_s: 10))",
                          R"(ch_no_currency(chapter: "Chapter12", node: "n2-guid-", price: 120, time_left: 300, offer: "shop", pct: 5))",
                          R"(ch_exit(chapter: "Chapter12", reason: "menu", pct: 5, node: "n2-guid-", elapsed_s: 10, time_left: 300))",
                      }));
    // An exit also stores the seconds played and the balance, which a later session or return can
    // build on.
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(ChapterProgressLog::TimeKey), 10.0f);
    EXPECT_EQ(PlayerPrefs::GetInt(ChapterProgressLog::ExitTimeLeftKey), 300);

    // The time of play goes on from the stored seconds.
    loop.AdvanceSeconds(5, 0.5);
    // The second call sends nothing, so the completion appears once, with 10 + 5 = 15 seconds.
    log.LogFinished();
    log.LogFinished();
    // After the end neither an exit nor a return is logged.
    log.LogExit(&node, "background");
    log.LogResume(&node, "app_return");
    EXPECT_EQ(Sent(), (std::vector<std::string>{R"(ch_complete_time(chapter: "Chapter12", elapsed_s: 15))"}));
}

TEST_F(ChapterProgressLogTest, AReturnReportsTheTimeAwayAndTheTimeGained) {
    struct Case {
        const char* name;
        bool storeBefore;  // the balance at the exit was stored
        const char* sent;
    };
    // From 10:00:00 to 11:30:59 is 90 full minutes, and the extra 59 seconds are dropped. The gain
    // is 1200 - 300 = 900; with no stored balance the earlier value is reported as -1 and the gain
    // as 0, not as 1201.
    const std::vector<Case> cases = {
        {"with the balance at the exit",  true,
         R"(ch_resume(chapter: "Chapter12", how: "reopen", away_min: 90, pct: 10, node: "n4-guid-", time_left_before: 300, time_left: 1200, time_gained: 900))"},
        {"without it", false,
         R"(ch_resume(chapter: "Chapter12", how: "reopen", away_min: 90, pct: 10, node: "n4-guid-", time_left_before: -1, time_left: 1200, time_gained: 0))"},
    };
    for (const auto& c : cases) {
        // Puts the balance back, since the previous case left it at 1200.
        SetTime(300);
        wallClock->SetUtcNow(*DateTime::FromCivil(2026, 12, 27, 10, 0, 0));
        log.LogExit(Node(4), "menu");
        if (!c.storeBefore) PlayerPrefs::DeleteKey(ChapterProgressLog::ExitTimeLeftKey);
        // Discards the exit event so that the comparison below sees the return alone.
        Sent();
        wallClock->SetUtcNow(*DateTime::FromCivil(2026, 12, 27, 11, 30, 59));
        SetTime(1200);
        log.LogResume(Node(4), "reopen");
        EXPECT_EQ(Sent(), std::vector<std::string>{c.sent}) << c.name;
        // Logged once: the exit moment is gone, the balance at the exit stays.
        EXPECT_FALSE(PlayerPrefs::HasKey(ChapterProgressLog::ExitAtKey)) << c.name;
        log.LogResume(Node(4), "app_return");
        EXPECT_TRUE(Sent().empty()) << c.name;
    }
    // A stored moment that is no positive number is no exit.
    PlayerPrefs::SetString(ChapterProgressLog::ExitAtKey, "-5");
    log.LogResume(Node(4), "reopen");
    // Digits followed by letters are rejected as a whole, not read as 12.
    PlayerPrefs::SetString(ChapterProgressLog::ExitAtKey, "12abc");
    log.LogResume(Node(4), "reopen");
    EXPECT_TRUE(Sent().empty());
}

}  // namespace
}  // namespace orvane
