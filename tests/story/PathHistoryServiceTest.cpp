/*
 * Checks the record of visited points, called the path, together with its named copies and the
 * state kept for each game slot. Visits go in through the points service and the path follows
 * them; SavePath and LoadPath copy between the path and its history, while slots and the global
 * store keep both. The fixture collects the saved and loaded events, so a test can also tell which
 * operations must stay silent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "PathTestFixture.h"

namespace orvane {
namespace {

using testing::MakePoint;
using Names = std::vector<std::string>;

class PathHistoryServiceTest : public testing::PathFixture {
protected:
    PathHistoryServiceTest() {
        InstallPoints({MakePoint("a"), MakePoint("b"), MakePoint("c")});
        loadedSubscription = path().PathLoadedEvent().Subscribe([this](const Names& names) { loaded.push_back(names); });
        savedSubscription = path().PathSavedEvent().Subscribe([this](const Names& names) { saved.push_back(names); });
    }
    // Goes through the points service, as the game does, and never writes to the path directly.
    void Visit(std::initializer_list<const char*> names) {
        for (const char* name : names) points().VisitPoint(name);
    }

    std::vector<Names> loaded;
    std::vector<Names> saved;
    // Declared after the vectors, so the subscriptions are destroyed before the lists their
    // handlers write to.
    Subscription loadedSubscription;
    Subscription savedSubscription;
};

TEST_F(PathHistoryServiceTest, ALoadedCopyBringsThePathBack) {
    Visit({"a"});
    path().SavePath("fork");
    Visit({"b", "c"});

    path().LoadPath("fork");

    EXPECT_EQ(path().Path(), Names{"a"});
    // Each event carries the path that was saved or loaded, not the name of the copy.
    EXPECT_EQ(saved, std::vector<Names>{{"a"}});
    EXPECT_EQ(loaded, std::vector<Names>{{"a"}});
}

TEST_F(PathHistoryServiceTest, SavingUnderTheSameNameReplacesTheCopy) {
    Visit({"a"});
    path().SavePath("fork");
    Visit({"b"});
    path().SavePath("fork");
    Visit({"c"});

    path().LoadPath("fork");

    // The second save held a and b, so c is gone and b stays; the first copy, with a alone, no
    // longer exists.
    EXPECT_EQ(path().Path(), (Names{"a", "b"}));
    EXPECT_EQ(path().History().Entries.size(), 1u);
}

TEST_F(PathHistoryServiceTest, LoadingAnUnknownCopyLogsAndKeepsThePath) {
    Visit({"a"});
    ScopedLogCapture capture;

    path().LoadPath("nothing");

    EXPECT_TRUE(capture->Contains(LogLevel::Error, "Save nothing is not found"));
    EXPECT_EQ(path().Path(), Names{"a"});
    // A failed load raises no event, so listeners don't react to a path that never changed.
    EXPECT_TRUE(loaded.empty());
}

TEST_F(PathHistoryServiceTest, ResetEmptiesThePathAndItsCopiesQuietly) {
    Visit({"a"});
    path().SavePath("fork");

    path().ResetPath();

    EXPECT_TRUE(path().Path().empty());
    EXPECT_TRUE(path().History().Entries.empty());
    EXPECT_TRUE(loaded.empty());
}

TEST_F(PathHistoryServiceTest, AGameSlotKeepsItsOwnPathAndHistory) {
    Visit({"a"});
    path().SavePath("fork");
    // Creating the slot stores the path {a} and the copy "fork" with it. The reset below then
    // empties the live ones, so what comes back after the load can only be from the slot.
    auto& slot = CreateSlot("first");
    Visit({"b"});
    path().ResetPath();
    Visit({"c"});

    Run(slots().LoadSlot(slot));

    EXPECT_EQ(path().Path(), Names{"a"});
    EXPECT_EQ(path().History().Entries.count("fork"), 1u);
    EXPECT_EQ(loaded, std::vector<Names>{{"a"}});
    // The slot's copy is its own: later visits leave it alone.
    Visit({"b"});
    EXPECT_EQ(path().SlotStates().Entries.at(slot.ID()).Path, Names{"a"});
}

TEST_F(PathHistoryServiceTest, LoadingANeverSavedSlotGivesAnEmptyPathAndStoresIt) {
    auto& first = CreateSlot("first");
    auto& second = CreateSlot("second");
    // Done after both slots were created, so the live path and history hold something that the
    // load has to clear.
    path().SavePath("fork");
    Visit({"a"});
    // Forget what the create stored, as for a slot made before the path was kept per slot.
    StateStore store(StoreKind::Global);
    path().SaveServiceState(store);
    // The record is a copy, so it has to be set again after the erase before the service can load
    // it.
    auto states = store.GetRecordOrDefault<SerializableSlotsPath>();
    states.Entries.erase(second.ID());
    store.SetRecord(states);
    path().LoadServiceState(store);

    Run(slots().LoadSlot(second));

    EXPECT_TRUE(path().Path().empty());
    EXPECT_TRUE(path().History().Entries.empty());
    // One event that carries an empty path, not an absence of events.
    EXPECT_EQ(loaded, std::vector<Names>{{}});
    // The load gives the slot an entry again, so from here on it is like any other slot.
    EXPECT_EQ(path().SlotStates().Entries.count(second.ID()), 1u);
    EXPECT_EQ(path().SlotStates().Entries.count(first.ID()), 1u);
}

TEST_F(PathHistoryServiceTest, TheGlobalStoreKeepsThePathTheHistoryAndTheSlots) {
    Visit({"a", "b"});
    path().SavePath("fork");
    CreateSlot("first");
    StateStore store(StoreKind::Global);
    path().SaveServiceState(store);
    path().ResetPath();
    path().LoadServiceState(StateStore(StoreKind::Global));  // nothing stored: nothing changes
    EXPECT_TRUE(path().Path().empty());

    path().LoadServiceState(store);

    EXPECT_EQ(path().Path(), (Names{"a", "b"}));
    EXPECT_EQ(path().History().Entries.at("fork").Path, (Names{"a", "b"}));
    EXPECT_EQ(path().SlotStates().Entries.size(), 1u);
    EXPECT_TRUE(loaded.empty());  // a store load raises nothing
}

TEST_F(PathHistoryServiceTest, TheLegacyRecordMigratesWithEmptyPiecesKept) {
    StateStore store(StoreKind::Global);
    // The older form keeps each copy as one string split at the bars: "a|b||c" gives four pieces,
    // the third empty, and a blank string gives one empty piece rather than none.
    store.SetRecordJson(TypeName<PathHistoryService::GlobalState>(), "",
                        {{"Path", {"x", "y"}}, {"History", {{"old", "a|b||c"}, {"blank", ""}}}});

    path().LoadServiceState(store);

    EXPECT_EQ(path().Path(), (Names{"x", "y"}));
    EXPECT_EQ(path().History().Entries.at("old").Path, (Names{"a", "b", "", "c"}));
    EXPECT_EQ(path().History().Entries.at("blank").Path, Names{""});
    EXPECT_TRUE(path().SlotStates().Entries.empty());
}

TEST_F(PathHistoryServiceTest, ASlotKeyThatIsNotAnIdIsSkipped) {
    StateStore store(StoreKind::Global);
    // Slot IDs are numbers but JSON keys are text, so "3" is read as 3. A key that can't be read
    // costs only its own entry, with a warning.
    store.SetRecordJson(TypeName<SerializableSlotsPath>(), "",
                        {{"3", {{"Path", {"a"}}}}, {"three", {{"Path", {"b"}}}}});
    ScopedLogCapture capture;

    path().LoadServiceState(store);

    EXPECT_EQ(path().SlotStates().Entries.size(), 1u);
    EXPECT_EQ(path().SlotStates().Entries.at(3).Path, Names{"a"});
    EXPECT_TRUE(capture->Contains(LogLevel::Warning,
                                  "Skipped the path state of slot \"three\": the key is not a slot ID"));
}

TEST_F(PathHistoryServiceTest, ADestroyedServiceLeavesTheVisitsAndTheSlots) {
    Visit({"a"});
    // From here the service no longer follows visits or slot creation, but the path it had can
    // still be read.
    path().DestroyService();

    Visit({"b"});
    CreateSlot("first");

    EXPECT_EQ(path().Path(), Names{"a"});
    EXPECT_TRUE(path().SlotStates().Entries.empty());
}

}  // namespace
}  // namespace orvane
