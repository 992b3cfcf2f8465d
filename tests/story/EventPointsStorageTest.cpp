/*
 * Checks how a storage of event points indexes the shared points it is given. Names become
 * lower-case keys in the order of arrival, later duplicates and unnamed points are dropped with a
 * warning, and the two lookups treat letter case differently.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "story/EventPointsStorage.h"

namespace orvane {
namespace {

// Returns a shared pointer so that tests can check identity: a lookup must give back the same
// object, not an equal one.
std::shared_ptr<EventPoint> Point(std::string name, std::vector<std::string> rewards = {}) {
    auto point = std::make_shared<EventPoint>();
    point->Name = std::move(name);
    point->VariableRewards = std::move(rewards);
    return point;
}

TEST(EventPointsStorageTest, KeysAreLowerCaseAndTheFirstOfANameWins) {
    auto first = Point("Intro", {"add a"});
    auto second = Point("INTRO", {"add b"});
    auto other = Point("Ch1_End");
    ScopedLogCapture capture;

    // "Intro" and "INTRO" both become "intro". The first keeps the key and the second causes the
    // single warning, which leaves two names out of three points.
    const EventPointsStorage storage({first, second, other});

    EXPECT_EQ(storage.GetAllPointNames(), (std::vector<std::string>{"intro", "ch1_end"}));
    EXPECT_EQ(first->Name, "intro");  // the shared object itself is rewritten
    EXPECT_EQ(storage.TryGetPoint("intro"), first);
    EXPECT_EQ(capture->Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(capture->Contains(LogLevel::Warning, "Storage already contains point with name \"intro\""));
}

TEST(EventPointsStorageTest, ContainsIsExactAndTryGetPointLowerCases) {
    auto point = Point("MetMiral");
    EventPointsStorage storage({point});

    // Contains compares with the stored lower-case key as it stands, while TryGetPoint lowers its
    // argument first and returns null for an unknown name.
    EXPECT_TRUE(storage.Contains("metmiral"));
    EXPECT_FALSE(storage.Contains("MetMiral"));
    EXPECT_EQ(storage.TryGetPoint("METMIRAL"), point);
    EXPECT_EQ(storage.TryGetPoint("missing"), nullptr);

    storage.Clear();
    EXPECT_FALSE(storage.Contains("metmiral"));
    EXPECT_TRUE(storage.Points().empty());
}

TEST(EventPointsStorageTest, APointWithoutANameIsSkipped) {
    ScopedLogCapture capture;
    // An empty name and a null pointer are both passed over, and the point after them is still
    // stored.
    const EventPointsStorage storage({Point(""), nullptr, Point("a")});

    EXPECT_EQ(storage.GetAllPointNames(), std::vector<std::string>{"a"});
    EXPECT_TRUE(capture->Contains(LogLevel::Warning, "Storage skipped a point without a name"));
}

}  // namespace
}  // namespace orvane
