/*
 * Checks that each save slot remembers the helper's name that was current when it was saved. The
 * name lives in a script variable; saving a slot copies it into a map keyed by slot id, and
 * loading the slot copies it back. The map itself is kept in the global store, and the tests
 * replace that record to produce slots without a name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PathTestFixture.h"

namespace orvane {
namespace {

class HistoryHelperNameTest : public testing::PathFixture {
protected:
    static PetService& pets() { return Engine::GetService<PetService>(); }
    static std::string HelperName() { return variables().GetText(PetService::PetNameVariable); }
};

TEST_F(HistoryHelperNameTest, ASlotKeepsTheHelperNameOrTheDefault) {
    struct Case {
        const char* name;
        std::optional<std::string> variable;
        std::string stored;
    };
    // Absent, empty and blank names are stored as "Helper", so the slot's entry is not left blank.
    const std::vector<Case> cases = {
        {"a name", "Pip", "Pip"},
        {"absent", std::nullopt, "Helper"},
        {"empty", "", "Helper"},
        {"white space", " \t", "Helper"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        variables().ResetAll();
        if (c.variable) variables().Set(PetService::PetNameVariable, *c.variable);
        const auto& slot = CreateSlot(c.name);
        // Every row creates a slot of its own, so the entry read here belongs to this row.
        EXPECT_EQ(pets().PetNames().Entries.at(slot.ID()), c.stored);
    }
}

TEST_F(HistoryHelperNameTest, LoadingASlotBringsItsNameBack) {
    variables().Set(PetService::PetNameVariable, "Pip");
    const auto& slot = CreateSlot("first");
    // Changed after the save, so that "Pip" can only come back from the slot's entry.
    variables().Set(PetService::PetNameVariable, "Bramble");

    Run(slots().LoadSlot(slot));

    EXPECT_EQ(HelperName(), "Pip");
}

TEST_F(HistoryHelperNameTest, ASlotWithoutANameKeepsTheCurrentOneAndRecordsIt) {
    const auto& slot = CreateSlot("first");
    StateStore store(StoreKind::Global);
    pets().SaveServiceState(store);
    // Overwrites the saved names with an empty record. Loading it leaves a slot that exists but
    // has no entry in the map.
    store.SetRecord(PetService::GlobalState{});
    pets().LoadServiceState(store);
    variables().Set(PetService::PetNameVariable, "Bramble");

    Run(slots().LoadSlot(slot));

    EXPECT_EQ(HelperName(), "Bramble");
    // The load also fills the gap: the current name becomes the slot's entry.
    EXPECT_EQ(pets().PetNames().Entries.at(slot.ID()), "Bramble");
}

TEST_F(HistoryHelperNameTest, TheNamesLiveInTheGlobalStore) {
    variables().Set(PetService::PetNameVariable, "Pip");
    const auto& slot = CreateSlot("first");
    StateStore store(StoreKind::Global);
    pets().SaveServiceState(store);

    pets().LoadServiceState(StateStore(StoreKind::Global));  // nothing stored: nothing changes
    EXPECT_EQ(pets().PetNames().Entries.size(), 1u);
    // A record that is present but empty clears the map, in contrast to an absent record, which
    // leaves the map alone.
    store.SetRecordJson(TypeName<PetService::GlobalState>(), "", nlohmann::json::object());
    pets().LoadServiceState(store);  // a record without names: an empty map
    EXPECT_TRUE(pets().PetNames().Entries.empty());

    // JSON object keys are text, so the slot id is written as a string here and looked up as a
    // number after loading.
    store.SetRecordJson(TypeName<PetService::GlobalState>(), "", {{"PetNames", {{std::to_string(slot.ID()), "Pip"}}}});
    pets().LoadServiceState(store);
    EXPECT_EQ(pets().PetNames().Entries.at(slot.ID()), "Pip");
}

}  // namespace
}  // namespace orvane
