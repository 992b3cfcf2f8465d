/*
 * Checks the rules by which ChapterStateService moves chapters between Lock, Unlock, Playing and
 * Completed, and when a chapter counts as bought. States and purchases are kept apart: a change of
 * state may buy a chapter, but loading a slot or resetting progress leaves earlier purchases in
 * place. The first tests use the service on its own through ChapterProgress, which also counts its
 * change events. The last ones start an engine, because game slots and selling write the global
 * store to disk. SetChapterState applies the rules for successors and purchases, while
 * SetSideChapterState stores a state without buying, so the tests use it to lay out a starting
 * position.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/GameSlotsService.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/vn/Engine.h"
#include "platform/vn/EngineTestFixture.h"
#include "platform/vn/StateManager.h"
#include "story/ChapterStateService.h"
#include "story/ChaptersConfiguration.h"

namespace orvane {

// Readable failures: the state's name rather than its bytes.
inline void PrintTo(ChapterStateEnum state, std::ostream* out) { *out << ToString(state); }

namespace {

using State = ChapterStateEnum;
using States = std::map<std::string, State>;
using Ids = std::vector<std::string>;

// An `openingTime` of zero or less means no countdown. `noWaitTimer` keeps a chapter from being
// bought by itself even then.
Chapter MakeChapter(std::string id, int openingTime, bool noWaitTimer = false, std::vector<Chapter> sides = {}) {
    Chapter chapter;
    chapter.ID = id;
    chapter.Name = "Chapter " + id;
    chapter.OpeningTime = openingTime;
    chapter.StartScript = id;
    chapter.NoWaitTimer = noWaitTimer;
    chapter.SideChapters = std::move(sides);
    return chapter;
}

// A and B open without a countdown; C counts down; D opens only for souls; E is the last.
ChaptersConfiguration FiveChapters() {
    // A2 has an opening time although it is a side chapter, which shows that a countdown does not
    // hold side chapters back. E uses -1 to cover a negative time.
    return ChaptersConfiguration({
        MakeChapter("A", 0, false, {MakeChapter("A1", 0), MakeChapter("A2", 12)}),
        MakeChapter("B", 0),
        MakeChapter("C", 24),
        MakeChapter("D", 0, true),
        MakeChapter("E", -1, false, {MakeChapter("E1", 0)}),
    });
}

// The service alone: nothing loaded, every chapter locked, nothing bought.
class ChapterProgress {
public:
    // Events are counted from here on, after the service was started, so its start adds nothing to
    // the count.
    explicit ChapterProgress(const ChaptersConfiguration& configuration) : service(slots, configuration) {
        auto initializing = service.InitializeAsync();
        subscription = service.ChapterStatesChangedEvent().Subscribe([this] { ++events; });
    }

    const Chapter& Get(const std::string& id) const {
        for (const Chapter* chapter : service.AllChapters()) {
            if (chapter->ID == id) return *chapter;
        }
        for (const Chapter* chapter : service.AllSideChapters()) {
            if (chapter->ID == id) return *chapter;
        }
        throw std::invalid_argument("no chapter " + id);
    }
    // Stored as given, without any rule.
    void Put(const States& states) {
        // The side-chapter setter is used for main chapters too, because it opens no successor and
        // buys nothing.
        for (const auto& [id, state] : states) service.SetSideChapterState(Get(id), state);
        // Laying out the position raises events of its own; a test counts only what follows.
        events = 0;
    }
    // Not const, because reading has an effect: a chapter without a stored state is stored as Lock
    // when it is first asked for.
    States Read(const Ids& ids) {
        States states;
        for (const auto& id : ids) states[id] = service.GetChapterState(Get(id));
        return states;
    }

    GameSlotsService slots;
    ChapterStateService service;
    int events = 0;
    // Declared last and so destroyed first, before the counter and the service it is tied to.
    Subscription subscription;
};

const Ids kAll = {"A", "A1", "A2", "B", "C", "D", "E", "E1"};

// Fills the chapters that are not named with Lock, so a comparison covers all eight and also
// catches a change where none was expected.
States With(States states) {
    States all;
    for (const auto& id : kAll) all[id] = State::Lock;
    for (const auto& [id, state] : states) all[id] = state;
    return all;
}

class ChapterStateServiceTest : public testing::EngineFixture {
protected:
    ChaptersConfiguration configuration = FiveChapters();
};

TEST_F(ChapterStateServiceTest, ListsMainChaptersAndTheirSideChaptersInOrder) {
    ChapterProgress progress(configuration);
    Ids main, sides;
    for (const Chapter* chapter : progress.service.AllChapters()) main.push_back(chapter->ID);
    for (const Chapter* chapter : progress.service.AllSideChapters()) sides.push_back(chapter->ID);
    EXPECT_EQ(main, (Ids{"A", "B", "C", "D", "E"}));
    EXPECT_EQ(sides, (Ids{"A1", "A2", "E1"}));
    // The letter case is ignored, and the pointer is the same one that the list holds, not a copy.
    EXPECT_EQ(progress.service.FindChapter("c"), &progress.Get("C"));
    EXPECT_EQ(progress.service.FindChapter("A1"), nullptr);  // side chapters are not searched
}

// `before` names only the chapters that are not locked; `after` lists them all. `events` counts
// the change events of one completion.
struct CompletionCase {
    const char* name;
    States before;
    const char* completed;
    States after;
    Ids purchases;
    int events;
};

TEST_F(ChapterStateServiceTest, CompletingAChapterOpensTheNextAndItsSideChapters) {
    // One event comes for each chapter whose state changes, and a purchase made on the way adds
    // none. In the first row A, B, A1 and A2 change, which gives 4 although B is bought too. In
    // the replay row A1 is already Completed and stays so, which leaves A, B and A2, hence 3.
    const std::vector<CompletionCase> cases = {
        {"first chapter: next bought, both sides open",
         {{"A", State::Playing}},
         "A",
         With({{"A", State::Completed}, {"A1", State::Unlock}, {"A2", State::Unlock}, {"B", State::Unlock}}),
         {"B"},
         4},
        {"next with a countdown is not bought",
         {{"B", State::Playing}},
         "B",
         With({{"B", State::Completed}, {"C", State::Unlock}}),
         {},
         2},
        {"next that waits for souls is not bought",
         {{"C", State::Playing}},
         "C",
         With({{"C", State::Completed}, {"D", State::Unlock}}),
         {},
         2},
        {"last chapter: only its side chapter opens",
         {{"E", State::Playing}},
         "E",
         With({{"E", State::Completed}, {"E1", State::Unlock}}),
         {},
         2},
        {"a replayed chapter sets a later one back to Unlock; open sides stay as they are",
         {{"A", State::Playing}, {"A1", State::Completed}, {"B", State::Completed}, {"C", State::Playing}},
         "A",
         With({{"A", State::Completed},
               {"A1", State::Completed},
               {"A2", State::Unlock},
               {"B", State::Unlock},
               {"C", State::Playing}}),
         {"B"},
         3},
        {"a side chapter has no successor",
         {{"A1", State::Playing}},
         "A1",
         With({{"A1", State::Completed}}),
         {},
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The completion flags in PlayerPrefs would otherwise outlast the case that wrote them and
        // satisfy the check below.
        PlayerPrefs::DeleteAll();
        ChapterProgress progress(configuration);
        progress.Put(c.before);
        // The completion goes through the setter with the rules, unlike the position laid out
        // before it.
        progress.service.SetChapterState(progress.Get(c.completed), State::Completed);
        EXPECT_EQ(progress.Read(kAll), c.after);
        EXPECT_EQ(progress.service.PurchasedChapterIDs(), c.purchases);
        EXPECT_EQ(progress.events, c.events);
        // Kept on disk at once, not only in memory.
        PlayerPrefs::Reload();
        // The key is the id behind a fixed prefix, such as "CompleteChapterA". The last row shows
        // that a side chapter gets one as well.
        EXPECT_EQ(PlayerPrefs::GetInt(std::string("CompleteChapter") + c.completed), 1);
    }
}

TEST_F(ChapterStateServiceTest, TheNextChaptersEventSeesItUnlockedBeforeTheSideChaptersOpen) {
    ChapterProgress progress(configuration);
    std::vector<States> seen;
    // Reads the states from within the event, as a listener would. These reads raise no event
    // themselves, or there would be more than the four expected below.
    auto watch = progress.service.ChapterStatesChangedEvent().Subscribe(
        [&] { seen.push_back(progress.Read({"B", "A1", "A2"})); });
    progress.service.SetChapterState(progress.Get("A"), State::Completed);
    ASSERT_EQ(seen.size(), 4u);
    // No event comes between A's completion and B's unlocking: the first one already finds B open
    // while both side chapters are still locked.
    EXPECT_EQ(seen[0], (States{{"B", State::Unlock}, {"A1", State::Lock}, {"A2", State::Lock}}));
    EXPECT_EQ(seen[1], (States{{"B", State::Unlock}, {"A1", State::Unlock}, {"A2", State::Lock}}));
    EXPECT_EQ(seen[3], (States{{"B", State::Unlock}, {"A1", State::Unlock}, {"A2", State::Unlock}}));
}

// `side` chooses which setter is used, as only the one for main chapters may buy.
struct PurchaseRuleCase {
    const char* name;
    const char* chapter;
    bool side;
    Ids boughtBefore;
    Ids purchases;
};

TEST_F(ChapterStateServiceTest, AnUnlockWithoutCountdownOrSoulsOnlyFlagBuysTheChapter) {
    // A purchase needs both an opening time of zero or less and no souls-only flag. C fails the
    // first condition and D the second, while E with -1 passes both.
    const std::vector<PurchaseRuleCase> cases = {
        {"no countdown", "B", false, {}, {"B"}},
        {"a negative countdown counts as none", "E", false, {}, {"E"}},
        {"countdown", "C", false, {}, {}},
        {"souls only, no countdown", "D", false, {}, {}},
        {"bought already: kept once", "B", false, {"B"}, {"B"}},
        {"side chapters follow no rule", "A1", true, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ChapterProgress progress(configuration);
        for (const auto& id : c.boughtBefore) progress.service.BuyChapter(progress.Get(id));
        if (c.side) {
            progress.service.SetSideChapterState(progress.Get(c.chapter), State::Unlock);
        } else {
            progress.service.SetChapterState(progress.Get(c.chapter), State::Unlock);
        }
        // Whether it was bought or not, the chapter is unlocked; the rule decides about the
        // purchase alone.
        EXPECT_EQ(progress.service.GetChapterState(progress.Get(c.chapter)), State::Unlock);
        EXPECT_EQ(progress.service.PurchasedChapterIDs(), c.purchases);
    }
}

TEST_F(ChapterStateServiceTest, BuyingKeepsEachChapterOnceAndListsMainChaptersInPlayOrder) {
    ChapterProgress progress(configuration);
    // Bought out of play order and with a side chapter in between, so that the two lists below
    // must differ.
    progress.service.BuyChapter(progress.Get("C"));
    progress.service.BuyChapter(progress.Get("A1"));
    progress.service.BuyChapter(progress.Get("A"));
    EXPECT_EQ(progress.events, 3);

    ScopedLogCapture capture;
    // Buying again changes nothing: it logs a warning, raises no event and adds no second entry.
    progress.service.BuyChapter(progress.Get("C"));
    EXPECT_TRUE(capture->Contains(LogLevel::Warning, "Chapter with ID C was bought"));
    EXPECT_EQ(progress.events, 3);
    EXPECT_EQ(progress.service.PurchasedChapterIDs(), (Ids{"C", "A1", "A"}));
    // Here the main chapters follow the order of the configuration, A before C, and A1 is left
    // out.
    EXPECT_EQ(progress.service.PurchasedMainChapters(),
              (std::vector<const Chapter*>{&progress.Get("A"), &progress.Get("C")}));
    EXPECT_TRUE(progress.service.IsChapterPurchased(progress.Get("A1")));
    EXPECT_FALSE(progress.service.IsChapterPurchased(progress.Get("B")));
}

// `found` is what the call returns; where it is false, states and purchases must stay as they
// were.
struct UnlockUpToCase {
    const char* name;
    States before;
    const char* id;
    bool found;
    States after;
    Ids purchases;
};

TEST_F(ChapterStateServiceTest, UnlockUpToCompletesEveryEarlierChapterAndBuysThemAll) {
    // The purchases of the first row show the order of the work. Completing A unlocks B, which has
    // no countdown and is bought at once; only then is A itself bought. C has a countdown, so the
    // rule does not buy it and the call does so at the end, giving B, A, C. D lies behind the
    // target and keeps its state.
    const std::vector<UnlockUpToCase> cases = {
        {"other letter case",
         {{"D", State::Playing}},
         "c",
         true,
         With({{"A", State::Completed},
               {"A1", State::Unlock},
               {"A2", State::Unlock},
               {"B", State::Completed},
               {"C", State::Unlock},
               {"D", State::Playing}}),
         {"B", "A", "C"}},
        {"the first chapter", {}, "A", true, With({{"A", State::Unlock}}), {"A"}},
        {"no such chapter", {{"B", State::Playing}}, "Z", false, With({{"B", State::Playing}}), {}},
        {"a side chapter is no target", {}, "A1", false, With({}), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ChapterProgress progress(configuration);
        progress.Put(c.before);
        EXPECT_EQ(progress.service.UnlockUpToChapter(c.id), c.found);
        EXPECT_EQ(progress.Read(kAll), c.after);
        EXPECT_EQ(progress.service.PurchasedChapterIDs(), c.purchases);
        // A target that is not found must be noticed before the first chapter is changed, so no
        // listener is called.
        if (!c.found) {
            EXPECT_EQ(progress.events, 0);
        }
    }
}

TEST_F(ChapterStateServiceTest, ResetToAChapterLocksTheLaterMainChaptersOnly) {
    ChapterProgress progress(configuration);
    States everything;
    // With everything Completed, any chapter that the reset touches stands out.
    for (const auto& id : kAll) everything[id] = State::Completed;
    progress.Put(everything);
    progress.service.BuyChapter(progress.Get("D"));
    progress.events = 0;

    progress.service.ResetProgressToChapter(progress.Get("C"));

    // The target goes back to Unlock and the main chapters after it to Lock. E1 stays Completed
    // although E, the chapter it belongs to, is locked again.
    EXPECT_EQ(progress.Read(kAll), (States{{"A", State::Completed},
                                           {"A1", State::Completed},
                                           {"A2", State::Completed},
                                           {"B", State::Completed},
                                           {"C", State::Unlock},
                                           {"D", State::Lock},
                                           {"E", State::Lock},
                                           {"E1", State::Completed}}));
    // D is locked again but remains bought.
    EXPECT_EQ(progress.service.PurchasedChapterIDs(), (Ids{"D"}));
    // The reset is announced once as a whole, although three chapters change.
    EXPECT_EQ(progress.events, 1);

    try {
        progress.service.ResetProgressToChapter(progress.Get("A1"));
        ADD_FAILURE() << "a side chapter is not reset";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "A1 didn't load in service");
    }
    // The refusal comes before any change, so the state and the event count are the same as before
    // the call.
    EXPECT_EQ(progress.service.GetChapterState(progress.Get("A1")), State::Completed);
    EXPECT_EQ(progress.events, 1);
}

struct RefreshCase {
    const char* name;
    States stored;
    States after;
};

TEST_F(ChapterStateServiceTest, LoadingRefreshesTheFirstChapterTheFirstGapAndSideChapters) {
    // Loading opens the first locked main chapter that has only completed ones before it. In the
    // third row that is B, while D stays locked although C before it is Completed. In the fourth B
    // is Playing, so there is no gap to mend and C stays locked. Apart from that, locked side
    // chapters open where their own chapter is Completed, and sides in another state keep it.
    const std::vector<RefreshCase> cases = {
        {"fresh installation", {}, With({{"A", State::Unlock}})},
        {"gap after two completed",
         {{"A", State::Completed}, {"B", State::Completed}, {"A1", State::Playing}, {"A2", State::Completed}},
         With({{"A", State::Completed},
               {"B", State::Completed},
               {"C", State::Unlock},
               {"A1", State::Playing},
               {"A2", State::Completed}})},
        {"only the first gap is mended",
         {{"A", State::Completed}, {"C", State::Completed}, {"A1", State::Unlock}, {"A2", State::Unlock}},
         With({{"A", State::Completed},
               {"B", State::Unlock},
               {"C", State::Completed},
               {"A1", State::Unlock},
               {"A2", State::Unlock}})},
        {"locked side chapters of completed chapters open",
         {{"A", State::Completed}, {"B", State::Playing}, {"A2", State::Completed}, {"E", State::Completed}},
         With({{"A", State::Completed},
               {"B", State::Playing},
               {"A1", State::Unlock},
               {"A2", State::Completed},
               {"E", State::Completed},
               {"E1", State::Unlock}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StateStore store(StoreKind::Global);
        // The first member, the list of purchases, is left empty; the second wraps the stored
        // states.
        store.SetRecord(ChapterStateService::GlobalState{{}, {c.stored}});
        ChapterProgress progress(configuration);
        progress.service.LoadServiceState(store);
        EXPECT_EQ(progress.Read(kAll), c.after);
        EXPECT_GE(progress.events, 1);
    }
}

TEST_F(ChapterStateServiceTest, ProgressSurvivesTheGlobalStore) {
    ChapterProgress saved(configuration);
    // Completing A unlocks B and buys it, which is why B comes before A1 in the purchases checked
    // below.
    saved.service.SetChapterState(saved.Get("A"), State::Completed);
    saved.service.SetChapterState(saved.Get("B"), State::Playing);
    saved.service.BuyChapter(saved.Get("A1"));
    saved.service.GetChapterState(saved.Get("D"));  // read once: stored as Lock
    StateStore store(StoreKind::Global);
    saved.service.SaveServiceState(store);

    // Through the file's form, as at the next start.
    StateStore reread(StoreKind::Global);
    reread.LoadJson(nlohmann::json::parse(store.ToJson().dump()));
    auto record = reread.TryGetRecord<ChapterStateService::GlobalState>();
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->BoughtChapterIDs, (Ids{"B", "A1"}));
    // `at` throws if D has no entry, so this check also shows that the earlier read stored one.
    EXPECT_EQ(record->ChapterStates.Entries.at("D"), State::Lock);

    ChapterProgress loaded(configuration);
    loaded.service.LoadServiceState(reread);
    EXPECT_EQ(loaded.Read(kAll), saved.Read(kAll));
    EXPECT_EQ(loaded.service.PurchasedChapterIDs(), (Ids{"B", "A1"}));
}

TEST_F(ChapterStateServiceTest, DamagedStoredProgressKeepsWhatCanBeRead) {
    StateStore store(StoreKind::Global);
    // Each list mixes good and bad entries. Among the purchases, 7 is no id and the second "B" is
    // a repeat, which leaves B and C. Among the states, 3 is read as Completed, while 9 and "x"
    // are no states and are dropped.
    store.SetRecordJson(TypeName<ChapterStateService::GlobalState>(), {},
                        {{"BoughtChapterIDs", {"B", 7, "B", "C"}}, {"ChapterStates", {{"A", 3}, {"B", 9}, {"C", "x"}}}});
    // Slot "0" is sound, "slot" is no slot number, and the value of "2" is not a list of states.
    store.SetRecordJson(TypeName<ChapterStateService::SerializableSlotsChapterStates>(), {},
                        {{"0", {{"A", 3}, {"A1", 3}}}, {"slot", {{"A", 3}}}, {"2", 5}});
    ScopedLogCapture capture;
    ChapterProgress progress(configuration);
    progress.service.LoadServiceState(store);

    EXPECT_EQ(progress.service.PurchasedChapterIDs(), (Ids{"B", "C"}));
    // B's bad state is dropped, and then the refresh on loading opens it, as it follows the
    // completed A. C has no completed chapter before it and stays locked.
    EXPECT_EQ(progress.Read({"A", "B", "C"}), (States{{"A", State::Completed}, {"B", State::Unlock}, {"C", State::Lock}}));
    EXPECT_TRUE(capture->ContainsSubstring(LogLevel::Warning, "Stored state of chapter B is dropped"));
    EXPECT_TRUE(capture->ContainsSubstring(LogLevel::Warning, "Stored chapter states of slot \"slot\" are dropped"));

    // Built by hand only to carry the ids 0 and 2. Slot 0 counts A and the side chapter A1, which
    // makes 2; the damaged slot 2 counts as empty.
    GameSlot zero(0, "zero", "", ""), two(2, "two", "", "");
    EXPECT_EQ(progress.service.GetCountCompletedMainChaptersInSlot(zero), 2);
    EXPECT_EQ(progress.service.GetCountCompletedMainChaptersInSlot(two), 0);
}

// With the engine: slots save the global store, and selling saves it too.
class ChapterStateSlotsTest : public ChapterStateServiceTest {
protected:
    ChapterStateSlotsTest() {
        Engine::AddService<GameSlotsService>();
        // The configuration belongs to the base fixture and is not a service, so it is handed over
        // by a factory. The base is built first, so it is ready by then.
        Engine::AddService<ChapterStateService>([this](ServiceLocator& services) {
            return std::make_unique<ChapterStateService>(services.Get<GameSlotsService>(), configuration);
        });
        Run(Engine::InitializeAsync());
        slots = &Engine::GetService<GameSlotsService>();
        service = &Engine::GetService<ChapterStateService>();
    }
    ~ChapterStateSlotsTest() override {
        // Lets saves that are still running finish before their services go.
        Settle();
        Engine::Destroy();
    }

    const Chapter& Get(const std::string& id) const {
        for (const auto* list : {&service->AllChapters(), &service->AllSideChapters()}) {
            for (const Chapter* chapter : *list) {
                if (chapter->ID == id) return *chapter;
            }
        }
        throw std::invalid_argument("no chapter " + id);
    }
    // The reference points into the slot service and is still used after more slots have been
    // created.
    const IReadOnlyGameSlot& Create(std::string name, std::string chapter) {
        return *Run(slots->CreateSlot(std::move(name), std::move(chapter)));
    }

    GameSlotsService* slots = nullptr;
    ChapterStateService* service = nullptr;
};

TEST_F(ChapterStateSlotsTest, AGameSlotBringsBackItsStatesButNotThePurchases) {
    // The start refreshed the fresh installation: the first chapter is open and bought.
    EXPECT_EQ(service->GetChapterState(Get("A")), State::Unlock);
    EXPECT_EQ(service->PurchasedChapterIDs(), (Ids{"A"}));

    // This also unlocks and buys B and opens both side chapters.
    service->SetChapterState(Get("A"), State::Completed);
    service->SetChapterState(Get("B"), State::Playing);
    const IReadOnlyGameSlot& first = Create("first", "B");
    EXPECT_EQ(service->GetCountCompletedMainChaptersInSlot(first), 1);
    service->SetChapterState(Get("B"), State::Completed);
    service->SetSideChapterState(Get("A1"), State::Completed);
    // The slot keeps its own copy of the states, so playing on does not raise its count.
    EXPECT_EQ(service->GetCountCompletedMainChaptersInSlot(first), 1);
    const IReadOnlyGameSlot& second = Create("second", "C");
    EXPECT_EQ(service->GetCountCompletedMainChaptersInSlot(second), 3);  // the side chapter counts too
    // Bought after both slots were saved, so finding it after the load shows that purchases do not
    // go back with the slot.
    service->BuyChapter(Get("D"));

    int events = 0;
    auto watch = service->ChapterStatesChangedEvent().Subscribe([&] { ++events; });
    Run(slots->LoadSlot(first));
    EXPECT_EQ(service->GetChapterState(Get("A")), State::Completed);
    EXPECT_EQ(service->GetChapterState(Get("B")), State::Playing);
    // C was opened by completing B, which happened after the first slot was saved, so it is locked
    // again.
    EXPECT_EQ(service->GetChapterState(Get("C")), State::Lock);
    EXPECT_EQ(service->GetChapterState(Get("A1")), State::Unlock);  // refreshed: its chapter is completed
    EXPECT_EQ(service->PurchasedChapterIDs(), (Ids{"A", "B", "D"}));
    EXPECT_GE(events, 1);
}

TEST_F(ChapterStateSlotsTest, ASlotWithoutStoredStatesStartsAtTheFirstChapter) {
    service->SetChapterState(Get("A"), State::Completed);
    // A slot with an id under which nothing was ever stored.
    GameSlot neverSaved(7, "never saved", "", "");
    Run(slots->LoadSlot(neverSaved));
    EXPECT_EQ(service->GetChapterState(Get("A")), State::Unlock);
    // B was unlocked by A's completion. A slot without states clears the progress of the current
    // game and does not let it carry over.
    EXPECT_EQ(service->GetChapterState(Get("B")), State::Lock);
}

TEST_F(ChapterStateSlotsTest, SellingAndResettingForgetCountdownsAndSaveTheGlobalStore) {
    service->BuyChapter(Get("C"));
    service->BuyChapter(Get("D"));
    PlayerPrefs::SetString("RemainingTimeC", "2026-01-01T10:00:00Z");
    PlayerPrefs::SetString("RemainingTimeD", "2026-01-01T10:00:00Z");
    // Writes the countdowns to disk, so that the reload at the end would bring them back if their
    // removal had not been saved as well.
    PlayerPrefs::Save();
    int events = 0;
    auto watch = service->ChapterStatesChangedEvent().Subscribe([&] { ++events; });

    EXPECT_TRUE(Run(service->SellChapter(Get("C"))));
    EXPECT_EQ(service->PurchasedChapterIDs(), (Ids{"A", "D"}));
    EXPECT_EQ(events, 1);
    // Selling a chapter that is not bought still returns true.
    EXPECT_TRUE(Run(service->SellChapter(Get("C"))));  // not bought: no event
    EXPECT_EQ(events, 1);
    auto stored = StateStore(StoreKind::Global);
    // Read from the file and not from the service, since the sale itself has to save the global
    // store.
    stored.LoadJson(nlohmann::json::parse(ReadFile(SaveFolder() / StateManager::kGlobalFile)));
    EXPECT_EQ(stored.TryGetRecord<ChapterStateService::GlobalState>()->BoughtChapterIDs, (Ids{"A", "D"}));

    EXPECT_TRUE(Run(service->ResetAllChapters()));
    EXPECT_TRUE(service->PurchasedChapterIDs().empty());
    EXPECT_EQ(service->GetChapterState(Get("A")), State::Unlock);  // states stay
    // Dropping the remaining purchases, A and D, raises a single event.
    EXPECT_EQ(events, 2);
    PlayerPrefs::Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("RemainingTimeC"));
    EXPECT_FALSE(PlayerPrefs::HasKey("RemainingTimeD"));
}

}  // namespace
}  // namespace orvane
