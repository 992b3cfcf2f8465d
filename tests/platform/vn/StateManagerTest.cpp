/*
 * Puts StateManager through saving and loading of the global, settings and game stores against
 * real files in the save folder. The fixture registers a Counter and a ScriptVariables in one
 * locator, and each manager a test makes works on those same services and that same folder. A
 * second manager therefore plays the part of a later run: it shares no in-memory store with the
 * first and knows only what reached the disk. The services outlive the managers, so tests
 * overwrite their values between a save and a load to make sure a result was really read back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "EngineTestFixture.h"
#include "platform/engine/Log.h"
#include "platform/vn/IStatefulService.h"
#include "platform/vn/ScriptVariables.h"
#include "platform/vn/ServiceLocator.h"
#include "platform/vn/StateManager.h"

namespace orvane::statetest {

// The WITH_DEFAULT form of the macro leaves Value at 0 when the JSON lacks the field, instead of
// throwing.
struct CounterRecord {
    int Value = 0;
    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(CounterRecord, Value)
};

// Keeps one number per store; -1 after loading a store that has no record of it.
class Counter : public EngineService, public IStatefulService {
public:
    int global = 0;
    int settings = 0;

    // Any kind but Global lands in settings, Game included, so IsBoundTo has to keep this service
    // out of the game store.
    int& ValueOf(StoreKind kind) { return kind == StoreKind::Global ? global : settings; }
    bool IsBoundTo(StoreKind kind) const override { return kind != StoreKind::Game; }
    // Both stores use the same key; the store's kind decides which number is written, so the two
    // records never mix.
    void SaveServiceState(StateStore& store) override { store.SetRecord(CounterRecord{ValueOf(store.Kind())}, "Counter"); }
    void LoadServiceState(const StateStore& store) override {
        // The explicit -1 tells "no record" apart from a saved 0, which CounterRecord's own
        // default could not do.
        ValueOf(store.Kind()) = store.GetRecordOrDefault<CounterRecord>("Counter", CounterRecord{-1}).Value;
    }
};

class StateManagerTest : public testing::EngineFixture {
protected:
    StateManagerTest() {
        services.Add(std::make_unique<Counter>());
        services.Add(std::make_unique<ScriptVariables>());
    }
    Counter& counter() { return services.Get<Counter>(); }
    ScriptVariables& variables() { return services.Get<ScriptVariables>(); }
    // Each call gives a manager with stores of its own, so only the files and the services carry
    // anything over from an earlier one.
    std::unique_ptr<StateManager> NewManager() { return std::make_unique<StateManager>(services, SaveFolder()); }

    struct StoreCase {
        const char* name;
        StoreKind kind;
        const char* file;
    };
    static std::vector<StoreCase> Stores() {
        return {{"global", StoreKind::Global, "Global.json"}, {"settings", StoreKind::Settings, "Settings.json"}};
    }
    // Treats every kind but Global as settings, as Load and Store below do too; Game must not be
    // passed to them.
    static Task<bool> Save(StateManager& manager, StoreKind kind) {
        return kind == StoreKind::Global ? manager.SaveGlobalAsync() : manager.SaveSettingsAsync();
    }
    static Task<> Load(StateManager& manager, StoreKind kind) {
        return kind == StoreKind::Global ? manager.LoadGlobalAsync() : manager.LoadSettingsAsync();
    }
    static StateStore& Store(StateManager& manager, StoreKind kind) {
        return kind == StoreKind::Global ? manager.GlobalState() : manager.SettingsState();
    }

    ServiceLocator services;
};

TEST_F(StateManagerTest, EachStoreSurvivesASaveAndALoad) {
    for (auto& store : Stores()) {
        SCOPED_TRACE(store.name);
        auto first = NewManager();
        // There is no file yet, and the load must still reach the services: the counter goes from
        // 0 to -1.
        Run(Load(*first, store.kind));
        EXPECT_EQ(counter().ValueOf(store.kind), -1) << "a fresh installation has no record";

        counter().ValueOf(store.kind) = 42;
        // A record nobody writes this run (a service that is gone) is kept, not dropped.
        Store(*first, store.kind).SetRecordJson("orvane::Retired", "", {{"Kept", true}});
        EXPECT_TRUE(Run(Save(*first, store.kind)));
        EXPECT_TRUE(std::filesystem::exists(SaveFolder() / store.file));

        // Wiped so that the 42 expected below can only come from the file.
        counter().ValueOf(store.kind) = 0;
        auto second = NewManager();
        Run(Load(*second, store.kind));
        EXPECT_EQ(counter().ValueOf(store.kind), 42);
        EXPECT_NE(Store(*second, store.kind).FindRecordJson("orvane::Retired"), nullptr);
    }
}

TEST_F(StateManagerTest, TheGlobalStoreHoldsOnlyTheGlobalVariables) {
    variables().Set("g_HelperName", ScriptValue("Pip"));
    variables().Set("Mood", ScriptValue(3));
    auto manager = NewManager();
    Run(manager->SaveGlobalAsync());

    // Clears global and local variables alike, so whatever exists after the load came from the
    // global store.
    variables().ResetAll();
    Run(NewManager()->LoadGlobalAsync());
    EXPECT_EQ(variables().GetText("g_HelperName"), "Pip");
    EXPECT_FALSE(variables().Exists("Mood"));
}

TEST_F(StateManagerTest, OverlappingSavesLandTheNewestSnapshotAndSnapshotAtTheCall) {
    for (auto& store : Stores()) {
        SCOPED_TRACE(store.name);
        auto manager = NewManager();
        std::vector<Task<bool>> saves;
        // The requests are made back to back, without waiting for one save before asking for the
        // next.
        for (int value : {1, 2, 3}) {
            counter().ValueOf(store.kind) = value;
            saves.push_back(Save(*manager, store.kind));
        }
        counter().ValueOf(store.kind) = 4;  // changed after the last request: not part of any snapshot
        // Nothing has been awaited so far; this lets all three saves finish before their results
        // are read.
        Settle();
        for (auto& save : saves) {
            ASSERT_TRUE(save.IsCompleted());
            EXPECT_TRUE(save.Result());
        }
        // The temporary manager lives until the end of the full expression, and so outlasts the
        // load that Run waits for.
        Run(Load(*NewManager(), store.kind));
        // A 4 would mean the state was read at writing time and not at the call; a 1 or 2 would
        // mean an older snapshot was written last.
        EXPECT_EQ(counter().ValueOf(store.kind), 3);
    }
}

TEST_F(StateManagerTest, AnUnreadableStoreIsSetAsideAndTheDefaultsApply) {
    for (auto& store : Stores()) {
        SCOPED_TRACE(store.name);
        ScopedLogCapture capture;
        const auto path = SaveFolder() / store.file;
        // Cut off in the middle of an object, so parsing has to fail.
        WriteFile(path, "{\"records\": {");
        // Neither the default nor a value from a file, so the -1 below shows that the load reset
        // it.
        counter().ValueOf(store.kind) = 7;

        Run(Load(*NewManager(), store.kind));

        EXPECT_EQ(counter().ValueOf(store.kind), -1);
        EXPECT_FALSE(std::filesystem::exists(path));
        // The suffix is added to the whole file name, giving for example Global.json.corrupt.
        EXPECT_TRUE(std::filesystem::exists(path.string() + ".corrupt"));
        EXPECT_TRUE(capture->ContainsSubstring(LogLevel::Error, path.string()));
    }
}

TEST_F(StateManagerTest, TextThatIsNotUtf8IsSavedWithReplacementCharacters) {
    // The byte 0xFF occurs nowhere in valid UTF-8. The hex escape ends at the p only because p is
    // no hex digit; a letter from a to f there would become part of the escape.
    const std::string typed = "Pi\xffp";
    // EF BF BD is the UTF-8 form of U+FFFD, the replacement character: one for the one bad byte.
    const std::string replaced = "Pi\xef\xbf\xbdp";
    for (auto& store : Stores()) {
        SCOPED_TRACE(store.name);
        auto manager = NewManager();
        // The JSON value takes the raw bytes as they are; they only matter when it is turned into
        // text, where the library's strict default would throw.
        Store(*manager, store.kind).SetRecordJson("orvane::Typed", "", {{"Name", typed}});
        EXPECT_TRUE(Run(Save(*manager, store.kind)));
        auto reloaded = NewManager();
        Run(Load(*reloaded, store.kind));
        const auto* record = Store(*reloaded, store.kind).FindRecordJson("orvane::Typed");
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->at("Name"), replaced);
    }

    // Counter is not bound to the game store, so this part sends the text through a script
    // variable instead.
    auto manager = NewManager();
    variables().Set("Typed", ScriptValue(typed));
    EXPECT_TRUE(Run(manager->SaveGameAsync("CH0")));
    EXPECT_TRUE(Run(manager->CopySaveAsync("CH0", "CH0_1")));
    for (const char* name : {"CH0", "CH0_1"}) {
        auto save = Run(NewManager()->LoadGameWithoutApplyingAsync(name));
        ASSERT_TRUE(save.has_value()) << name;
        // Searching the dumped text avoids tying the test to where the variables sit in the game
        // state. dump() leaves non-ASCII characters unescaped by default, so the three bytes can
        // be found as they are.
        EXPECT_NE(save->gameState.dump().find(replaced), std::string::npos) << name;
    }
}

TEST_F(StateManagerTest, AServiceThatFailsToSaveKeepsItsEarlierRecord) {
    class Broken : public EngineService, public IStatefulService {
    public:
        bool fail = false;
        bool IsBoundTo(StoreKind kind) const override { return kind == StoreKind::Global; }
        void SaveServiceState(StateStore& store) override {
            // Thrown before SetRecord, so the store still holds the 5 from the first save.
            if (fail) throw std::runtime_error("disk gremlin");
            store.SetRecord(CounterRecord{5}, "Broken");
        }
    };
    services.Add(std::make_unique<Broken>());
    ScopedLogCapture capture;
    auto manager = NewManager();
    Run(manager->SaveGlobalAsync());
    services.Get<Broken>().fail = true;
    counter().global = 9;
    // One failing service is logged but does not fail the save for the others.
    EXPECT_TRUE(Run(manager->SaveGlobalAsync()));
    EXPECT_TRUE(capture->ContainsSubstring(LogLevel::Error, "disk gremlin"));

    auto reloaded = NewManager();
    Run(reloaded->LoadGlobalAsync());
    // The load would give 0 from the first save's record and -1 from none, so 9 shows that the
    // second save wrote the counter.
    EXPECT_EQ(counter().global, 9);
    EXPECT_EQ(reloaded->GlobalState().GetRecordOrDefault<CounterRecord>("Broken").Value, 5);
}

TEST_F(StateManagerTest, BoundObjectsTakePartUntilTheirSubscriptionEnds) {
    // Not an engine service and not in the locator: it takes part only through Bind. It is
    // declared before the manager and the bindings, so it is destroyed after them.
    struct Extra : IStatefulService {
        int value = 0;
        bool IsBoundTo(StoreKind kind) const override { return kind == StoreKind::Settings; }
        void SaveServiceState(StateStore& store) override { store.SetRecord(CounterRecord{value}, "Extra"); }
        void LoadServiceState(const StateStore& store) override {
            value = store.GetRecordOrDefault<CounterRecord>("Extra", CounterRecord{-1}).Value;
        }
    } extra;
    auto manager = NewManager();
    auto binding = manager->Bind(extra);
    extra.value = 11;
    Run(manager->SaveSettingsAsync());
    extra.value = 0;
    Run(manager->LoadSettingsAsync());
    EXPECT_EQ(extra.value, 11);

    binding.Reset();
    // With the binding gone, the load must leave this 5 alone; a load that still reached the
    // object would replace it with the stored 11.
    extra.value = 5;
    Run(manager->LoadSettingsAsync());
    EXPECT_EQ(extra.value, 5);

    auto outliving = manager->Bind(extra);
    manager.reset();
    outliving.Reset();  // after the manager is gone: nothing to do, nothing touched
}

}  // namespace orvane::statetest
