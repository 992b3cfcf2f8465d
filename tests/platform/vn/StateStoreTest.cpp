/*
 * Checks StateStore on its own, without files or services: how records are keyed, how they pass
 * through JSON, and what happens to content that does not fit. Typed records go in through
 * SetRecord and come out through TryGetRecord or GetRecordOrDefault, while the raw JSON calls
 * reach the same records by their full type name. Problems in stored data are expected to end as a
 * log line and an absent record, not as an exception.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/vn/StateStore.h"

namespace orvane::storetest {

struct Wallet {
    int Time = 0;
    int Souls = 0;
    // Lets the checks compare whole records; the store itself is asked only for conversion to and
    // from JSON.
    bool operator==(const Wallet&) const = default;
    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(Wallet, Time, Souls)
};

struct Names {
    std::vector<std::string> List;
    bool operator==(const Names&) const = default;
    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(Names, List)
};

TEST(StateStoreTest, RecordsAreKeyedByTypeAndInstanceKeyAndSurviveJson) {
    StateStore store(StoreKind::Global);
    store.SetRecord(Wallet{10, 2});
    store.SetRecord(Wallet{5, 1}, "Balance");
    store.SetRecord(Names{{"a", "b"}});
    store.SetRecord(Wallet{7, 7}, "Balance");  // replaces

    StateStore loaded(StoreKind::Global);
    // Goes through text, as a saved file would, so that types lost in writing would show up.
    loaded.LoadJson(nlohmann::json::parse(store.ToJson().dump()));

    for (const StateStore* current : {&store, &loaded}) {
        // Four sets but three records: the second "Balance" wallet took the place of the first.
        EXPECT_EQ(current->Count(), 3u);
        // The extra parentheses are needed, since the macro would otherwise split its arguments at
        // the comma inside the braces.
        EXPECT_EQ(current->TryGetRecord<Wallet>(), (Wallet{10, 2}));
        EXPECT_EQ(current->TryGetRecord<Wallet>("Balance"), (Wallet{7, 7}));
        EXPECT_EQ(current->TryGetRecord<Names>(), (Names{{"a", "b"}}));
        // "Balance" exists for Wallet only; the same key under another type is another record.
        EXPECT_FALSE(current->TryGetRecord<Names>("Balance").has_value());
        EXPECT_EQ(current->GetRecordOrDefault<Wallet>("Other", Wallet{1, 1}), (Wallet{1, 1}));
        EXPECT_EQ(current->GetRecordOrDefault<Wallet>("Other"), Wallet{});
    }
    // The type part of the key is the name with its namespaces, so moving or renaming Wallet
    // changes where its records are found.
    EXPECT_NE(store.FindRecordJson("orvane::storetest::Wallet", "Balance"), nullptr);

    EXPECT_TRUE(loaded.RemoveRecord<Wallet>("Balance"));
    EXPECT_FALSE(loaded.RemoveRecord<Wallet>("Balance"));
    EXPECT_FALSE(loaded.HasRecord<Wallet>("Balance"));
    EXPECT_TRUE(loaded.HasRecord<Wallet>());
}

TEST(StateStoreTest, ARecordThatNoLongerFitsIsLoggedAndAbsent) {
    ScopedLogCapture capture;
    StateStore store(StoreKind::Settings);
    // Written as raw JSON under Wallet's own key, because a typed SetRecord could not put text
    // into the int field.
    store.SetRecordJson("orvane::storetest::Wallet", "Balance", {{"Time", "lots"}});
    EXPECT_FALSE(store.TryGetRecord<Wallet>("Balance").has_value());
    EXPECT_TRUE(capture->ContainsSubstring(LogLevel::Error,
                                           "Failed to read the state record orvane::storetest::Wallet (Balance): "));
}

TEST(StateStoreTest, LoadingSomethingThatIsNotAStoreLeavesItEmpty) {
    struct Case {
        const char* name;
        nlohmann::json json;
        size_t count;
        LogLevel level;
        const char* line;
    };
    // In the last case A is a number and is skipped with a warning, while B is an object and
    // stays, hence a count of 1.
    const std::vector<Case> cases = {
        {"array", nlohmann::json::array({1, 2}), 0, LogLevel::Error, "The game state has no records object; it starts empty"},
        {"no records", {{"other", 1}}, 0, LogLevel::Error, "The game state has no records object; it starts empty"},
        {"one bad type", {{"records", {{"A", 3}, {"B", {{"", 1}}}}}}, 1, LogLevel::Warning,
         "Skipped the game state records of A: not an object"},
    };
    for (auto& test : cases) {
        SCOPED_TRACE(test.name);
        ScopedLogCapture capture;
        StateStore store(StoreKind::Game);
        // Present before the load, so the counts also prove that loading drops the old content,
        // even when the new content is unusable.
        store.SetRecord(Wallet{1, 1});
        store.LoadJson(test.json);
        EXPECT_EQ(store.Count(), test.count);
        EXPECT_TRUE(capture->Contains(test.level, test.line));
    }
}

}  // namespace orvane::storetest
