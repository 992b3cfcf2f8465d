/*
 * Checks what a visit to an event point does, in which order, and what a second visit repeats. The
 * fixture installs two points and subscribes to both visit events and to variable changes, writing
 * what it sees into lists the tests compare. Two records matter throughout: the visited names,
 * which survive a path reset, and the current path, which does not. The first decides which event
 * is raised, the second whether the rewards run. The remaining tests cover unknown names, letter
 * case, installing a storage and saving the names.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "PathTestFixture.h"

namespace orvane {
namespace {

using testing::MakePoint;

class EventPointsServiceTest : public testing::PathFixture {
protected:
    EventPointsServiceTest() {
        // The names are given with a capital, while the tests visit and expect "intro" and
        // "other": installed points go by their lower-case names.
        InstallPoints({MakePoint("Intro", {"add g_A"}), MakePoint("Other", {"add g_B 2"})});
        subscriptions.push_back(points().VisitedPointFirstTimeEvent().Subscribe(
            [this](const EventPoint& point) { events.push_back("first " + point.Name); }));
        subscriptions.push_back(points().VisitedPointEvent().Subscribe(
            [this](const EventPoint& point) { events.push_back("again " + point.Name); }));
        // What a reward line sees of the visit that runs it.
        subscriptions.push_back(variables().VariableChangedEvent().Subscribe([this](const std::string& name) {
            // Sampled at the moment a reward changes a variable, so the text tells which steps of
            // the visit were already done. It asks about "intro" whichever point is being visited.
            const bool visited = points().IsPointVisited("intro");
            const bool onPath = !path().Path().empty() && path().Path().back() == "intro";
            rewards.push_back(name + (visited ? " visited" : "") + (onPath ? " on path" : ""));
        }));
    }

    std::vector<std::string> events;
    std::vector<std::string> rewards;
    // Declared last, so it is destroyed first, before the two lists the handlers write to.
    std::vector<Subscription> subscriptions;
};

TEST_F(EventPointsServiceTest, AFirstVisitRecordsTheNameThenExtendsThePathThenRunsTheRewards) {
    points().VisitPoint("intro");

    EXPECT_EQ(events, std::vector<std::string>{"first intro"});
    EXPECT_EQ(points().VisitedPointsNames(), std::vector<std::string>{"intro"});
    EXPECT_EQ(path().Path(), std::vector<std::string>{"intro"});
    // Both marks are present, so the name was recorded and the path extended before the reward
    // line ran.
    EXPECT_EQ(rewards, std::vector<std::string>{"g_A visited on path"});
    EXPECT_EQ(variables().GetInt("g_A"), 1);
}

TEST_F(EventPointsServiceTest, PassingAPointAgainOnThePathRunsNoRewards) {
    points().VisitPoint("intro");
    // Capturing starts after the first visit, so the warning can only come from the second one.
    ScopedLogCapture capture;

    points().VisitPoint("intro");

    EXPECT_EQ(events, (std::vector<std::string>{"first intro", "again intro"}));
    EXPECT_TRUE(capture->Contains(LogLevel::Warning, "Repeat add event point intro"));
    EXPECT_EQ(path().Path(), std::vector<std::string>{"intro"});
    EXPECT_EQ(points().VisitedPointsNames(), std::vector<std::string>{"intro"});
    // The reward adds one per run; still 1 after two visits means that it ran once.
    EXPECT_EQ(variables().GetInt("g_A"), 1);
}

TEST_F(EventPointsServiceTest, AfterAResetThePointJoinsThePathAgainButIsNoLongerNew) {
    points().VisitPoint("intro");
    path().ResetPath();
    EXPECT_TRUE(path().Path().empty());
    EXPECT_EQ(variables().GetInt("g_A"), 1);  // a reset touches no variable

    // The name is still recorded as visited, so the event is the "again" one. The path is empty,
    // though, so the point joins it and its reward runs once more: 1 + 1 = 2.
    points().VisitPoint("intro");

    EXPECT_EQ(events, (std::vector<std::string>{"first intro", "again intro"}));
    EXPECT_EQ(path().Path(), std::vector<std::string>{"intro"});
    EXPECT_EQ(variables().GetInt("g_A"), 2);
}

TEST_F(EventPointsServiceTest, AnUnknownNameFailsAndChangesNothing) {
    try {
        points().VisitPoint("Nowhere");
        ADD_FAILURE() << "visited";
    } catch (const std::runtime_error& error) {
        // The message carries the name as the caller wrote it, not in lower case.
        EXPECT_STREQ(error.what(), "Nowhere point not found");
    }
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(points().VisitedPointsNames().empty());
    EXPECT_TRUE(path().Path().empty());
}

TEST_F(EventPointsServiceTest, VisitsAreLookedUpWithoutCaseButRecordedCaseSensitively) {
    points().VisitPoint("intro");

    EXPECT_TRUE(points().IsPointVisited("intro"));
    // The recorded name is "intro" and this query compares exactly, so callers have to pass the
    // lower-case form even though the point was defined as "Intro".
    EXPECT_FALSE(points().IsPointVisited("Intro"));
}

TEST_F(EventPointsServiceTest, InstallingAStorageRaisesTheLoadedEvent) {
    const EventPointsStorage* loaded = nullptr;
    auto subscription = points().StorageLoadedEvent().Subscribe([&](const EventPointsStorage& s) { loaded = &s; });
    auto storage = std::make_shared<EventPointsStorage>();

    points().LoadPointsStorage(storage);

    // The handler receives the installed object itself, not a copy, hence the comparison of
    // addresses.
    EXPECT_EQ(loaded, storage.get());
    EXPECT_EQ(points().Storage(), storage);
}

TEST_F(EventPointsServiceTest, TheVisitedNamesLiveInTheGlobalStore) {
    points().VisitPoint("other");
    points().VisitPoint("intro");
    StateStore store(StoreKind::Global);
    points().SaveServiceState(store);

    // A second service built by hand has no names of its own, so what it lists must come from the
    // store. The order of the visits is kept as well.
    EventPointsService restored;
    restored.LoadServiceState(store);
    EXPECT_EQ(restored.VisitedPointsNames(), (std::vector<std::string>{"other", "intro"}));

    // A store without the record leaves the list as it is.
    restored.LoadServiceState(StateStore(StoreKind::Global));
    EXPECT_EQ(restored.VisitedPointsNames().size(), 2u);
}

}  // namespace
}  // namespace orvane
