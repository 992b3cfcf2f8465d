/*
 * Runs GameSlotsService inside a real engine and checks what creating, saving, loading and
 * renaming a slot do to the slot list, the registered steps, the events and the stores. Steps are
 * registered under an owner pointer and an operation name; a save step also gets a transaction on
 * which it stages commit and abort callbacks. The tests read the resulting order from a Trace, or
 * the resulting data from a Probe service that keeps values per slot in two stores. Start comes
 * before the slots are used, and Restart rebuilds the engine so that later checks read what was
 * stored.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/GameSlotsService.h"
#include "platform/engine/Log.h"
#include "platform/engine/ManualWallClock.h"
#include "platform/engine/WallClock.h"
#include "platform/tasks/Awaitables.h"
#include "platform/vn/Engine.h"
#include "platform/vn/EngineTestFixture.h"
#include "platform/vn/StateManager.h"

namespace orvane::gameslotstest {

using Trace = std::vector<std::string>;

// Takes the entry by value so the string lives in the coroutine frame, while the trace is a
// reference and must outlive the task. It has no suspension point of its own, which makes it the
// quick counterpart to NoteAfterAFrame.
Task<> Note(Trace& trace, std::string entry) {
    trace.push_back(std::move(entry));
    co_return;
}

// The entry is written a frame late, so if the service started the next step without awaiting this
// one, the later entry would land first in the trace.
Task<> NoteAfterAFrame(Trace& trace, std::string entry) {
    co_await NextFrame();
    trace.push_back(std::move(entry));
}

// Drops the slot pointer that CreateSlot yields, so a creation fits the same Task<> variable as a
// save or a load. An exception from the creation passes through co_await and faults this task too.
Task<> Discard(Task<const IReadOnlyGameSlot*> creating) { co_await creating; }

// The frame before the throw makes the failure arrive through the awaited task, not from the call
// that starts the step.
Task<> FailAfterAFrame() {
    co_await NextFrame();
    throw std::runtime_error("disk pulled");
}

// The macro's WITH_DEFAULT form gives a field that is absent from the JSON the value of a
// default-constructed record, so a partial record still loads.
struct ProbeGlobal {
    int Value = 0;
    std::map<int, int> Slots;
    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(ProbeGlobal, Value, Slots)
};

// Uses fields of its own rather than repeating ProbeGlobal's, so a test can tell which of the two
// stores was written or left out.
struct ProbeSettings {
    std::string Costume;
    std::map<int, std::string> Slots;
    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(ProbeSettings, Costume, Slots)
};

// What a save step saw of its slot and of the service.
struct StepView {
    // Starts at -1 because 0 is a real id, the one the first slot gets.
    int id = -1;
    bool listed = false;
    bool saving = false;
    std::string chapter;
    std::string date;
};

// A registrant like the story services: one value per slot in the global store, one in the
// settings store; registers while it initializes and removes its steps when destroyed.
class Probe : public EngineService, public IStatefulService {
public:
    // Together with costume this is the live state that tests set by hand. The two maps hold the
    // per-slot copies, which the commit callbacks write and LoadAsync reads back.
    int value = 0;
    std::map<int, int> slotValues;
    std::string costume;
    std::map<int, std::string> slotCostumes;
    // Grows by one entry for each run of the save step, so its size also tells how many times the
    // step ran. It is not part of either stored record.
    std::vector<StepView> seen;
    int aborts = 0;
    bool loadingSeen = false;

    // Both registrations capture this, so they must not outlive the probe; DestroyService takes
    // them out again. As they are made during engine initialization, steps that a test adds after
    // Start come behind them.
    Task<> InitializeAsync() override {
        auto& slots = Engine::GetService<GameSlotsService>();
        slots.AddSaveSlotTask({this, "Save"}, [this](const IReadOnlyGameSlot& slot, GameSlotTransaction& transaction) {
            return SaveAsync(slot, transaction);
        });
        slots.AddLoadSlotTask({this, "Load"}, [this](const IReadOnlyGameSlot& slot) { return LoadAsync(slot); }, 0);
        co_return;
    }
    // A removal has to repeat the key used to register: the same owner and operation, and for the
    // load step the same priority 0. It also needs GameSlotsService to be still reachable while
    // the probe is being destroyed.
    void DestroyService() override {
        auto& slots = Engine::GetService<GameSlotsService>();
        slots.RemoveSaveSlotTask({this, "Save"});
        slots.RemoveLoadSlotTask({this, "Load"}, 0);
    }

    // With Game refused, the else branches of SaveServiceState and LoadServiceState can take a
    // store that is not Global to be the settings store.
    bool IsBoundTo(StoreKind kind) const override { return kind != StoreKind::Game; }
    void SaveServiceState(StateStore& store) override {
        if (store.Kind() == StoreKind::Global) {
            store.SetRecord(ProbeGlobal{value, slotValues});
        } else {
            store.SetRecord(ProbeSettings{costume, slotCostumes});
        }
    }
    // Replaces the live value and the whole per-slot map, so nothing set in memory is merged with
    // what the store holds.
    void LoadServiceState(const StateStore& store) override {
        if (store.Kind() == StoreKind::Global) {
            auto record = store.GetRecordOrDefault<ProbeGlobal>();
            value = record.Value;
            slotValues = record.Slots;
        } else {
            auto record = store.GetRecordOrDefault<ProbeSettings>();
            costume = record.Costume;
            slotCostumes = record.Slots;
        }
    }

private:
    // Records its view of the slot first, then stages its writes. Nothing reaches the per-slot
    // maps here, so a failure in a later step leaves them as they were.
    Task<> SaveAsync(const IReadOnlyGameSlot& slot, GameSlotTransaction& transaction) {
        auto& slots = Engine::GetService<GameSlotsService>();
        bool listed = false;
        // Compares addresses, not ids, so another object with the same id would not count as
        // listed.
        for (auto& each : slots.AllSlots()) listed = listed || each.get() == &slot;
        seen.push_back({slot.ID(), listed, slots.IsSaving(), slot.LastChapter(), slot.SaveDate()});
        // The id, value and costume are copied when the write is staged. With value 7 at that
        // moment, slot 0 gets 7 even if value changes before the commit runs, and the callback
        // needs no reference to the slot.
        transaction.OnCommit([this, id = slot.ID(), v = value, c = costume] {
            slotValues[id] = v;
            slotCostumes[id] = c;
        });
        // Lets the tests check that a failed run aborts the transaction exactly once.
        transaction.OnAbort([this] { ++aborts; });
        co_await NextFrame();  // steps may span frames
    }
    // Reads IsLoading from inside the step, because the flag is clear again by the time the test
    // regains control. A slot without an entry resets the live state to 0 and an empty costume
    // instead of keeping the previous values.
    Task<> LoadAsync(const IReadOnlyGameSlot& slot) {
        loadingSeen = Engine::GetService<GameSlotsService>().IsLoading();
        auto foundValue = slotValues.find(slot.ID());
        value = foundValue != slotValues.end() ? foundValue->second : 0;
        auto foundCostume = slotCostumes.find(slot.ID());
        costume = foundCostume != slotCostumes.end() ? foundCostume->second : "";
        co_return;
    }
};

class GameSlotsServiceTest : public testing::EngineFixture {
protected:
    // The wallClock member is initialized before this body runs, so the clock is in place before
    // the engine starts. GameSlotsService is added here, ahead of any Probe a test adds, and the
    // probe's initialization looks it up.
    GameSlotsServiceTest() {
        WallClock::SetCurrent(wallClock);
        Engine::AddService<GameSlotsService>();
    }

    void Start() { Run(Engine::InitializeAsync()); }
    // Use the accessors below again after this call, and subscribe again, rather than holding on
    // to services, slots or subscriptions from before the restart.
    void Restart() {
        Engine::Destroy();
        Start();
    }
    static GameSlotsService& slots() { return Engine::GetService<GameSlotsService>(); }
    static Probe& probe() { return Engine::GetService<Probe>(); }
    // Uses at(), so an index past the end throws and fails the test instead of reading outside the
    // list.
    static const IReadOnlyGameSlot& SlotAt(size_t index) { return *slots().AllSlots().at(index); }

    // 10:05:09 UTC seen from UTC+3.
    std::shared_ptr<ManualWallClock> wallClock =
        std::make_shared<ManualWallClock>(*DateTime::FromCivil(2026, 12, 27, 10, 5, 9), 180);
};

// Step A takes a frame for its save, its commit and its load, while B and C do not wait. The
// expected trace therefore holds only if each callback is awaited before the next one starts.
TEST_F(GameSlotsServiceTest, SaveStepsRunInRegistrationOrderAndLoadStepsByPriority) {
    Start();
    Trace trace;
    // Only the addresses matter: three distinct locals give three distinct owners, and their
    // values are never read.
    int a = 0, b = 0, c = 0;
    slots().AddSaveSlotTask({&a, "Save"}, [&](const IReadOnlyGameSlot&, GameSlotTransaction& transaction) {
        // Staged during the first step, yet expected after "save C": commits wait until all the
        // save steps have finished.
        transaction.OnCommitAsync([&] { return NoteAfterAFrame(trace, "commit A"); });
        return NoteAfterAFrame(trace, "save A");
    });
    slots().AddSaveSlotTask({&b, "Save"}, [&](const IReadOnlyGameSlot&, GameSlotTransaction& transaction) {
        transaction.OnCommit([&] { trace.push_back("commit B"); });
        return Note(trace, "save B");
    });
    slots().AddSaveSlotTask({&c, "Save"}, [&](const IReadOnlyGameSlot&, GameSlotTransaction&) { return Note(trace, "save C"); });
    // Priorities are A 0, B 1 and C 0. The lower number runs first and equal ones keep their
    // registration order, which gives A, C, B although B was registered before C.
    slots().AddLoadSlotTask({&a, "Load"}, [&](const IReadOnlyGameSlot&) { return NoteAfterAFrame(trace, "load A"); }, 0);
    slots().AddLoadSlotTask({&b, "Load"}, [&](const IReadOnlyGameSlot&) { return Note(trace, "load B"); }, 1);
    slots().AddLoadSlotTask({&c, "Load"}, [&](const IReadOnlyGameSlot&) { return Note(trace, "load C"); }, 0);

    const IReadOnlyGameSlot* slot = Run(slots().CreateSlot("First", "CH1"));
    ASSERT_NE(slot, nullptr);
    Run(slots().LoadSlot(*slot));
    EXPECT_EQ(trace, (Trace{"save A", "save B", "save C", "commit A", "commit B", "load A", "load C", "load B"}));

    // Removal names the owner and the operation, a load step also its priority.
    trace.clear();
    slots().RemoveSaveSlotTask({&b, "Save"});
    // Matches nothing, since B's save step is registered as "Save" and its load step is not a save
    // step; "load B" still appears in the trace below.
    slots().RemoveSaveSlotTask({&b, "Load"});
    slots().RemoveLoadSlotTask({&c, "Load"}, 0);
    // A's load step has priority 0, so asking for priority 1 leaves it in place and "load A" is
    // still expected.
    slots().RemoveLoadSlotTask({&a, "Load"}, 1);
    Run(slots().SaveSlot(*slot, "CH1"));
    Run(slots().LoadSlot(*slot));
    EXPECT_EQ(trace, (Trace{"save A", "save C", "commit A", "load A", "load B"}));
}

// The next id is the largest stored id plus one. For {4, 1} that is 5, not 2, which either the
// number of slots or the last id plus one would give.
TEST_F(GameSlotsServiceTest, IdsStartAtZeroAndFollowTheLargest) {
    struct IdCase {
        const char* name;
        std::vector<int> stored;
        int next;
    };
    const std::vector<IdCase> cases = {
        {"no slots", {}, 0},
        {"slots 0, 1 and 2", {0, 1, 2}, 3},
        {"unordered ids", {4, 1}, 5},
    };
    Start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Hands the service a state built by hand through its own LoadServiceState, so each case
        // can start from ids that normal creation would not produce in that order.
        GameSlotsService::GlobalState state;
        for (int id : c.stored) state.GameSlots.emplace_back(id, "Stored", "", "");
        StateStore store(StoreKind::Global);
        store.SetRecord(state);
        slots().LoadServiceState(store);

        const IReadOnlyGameSlot* created = Run(slots().CreateSlot("New", ""));
        ASSERT_NE(created, nullptr);
        EXPECT_EQ(created->ID(), c.next);
        // The pointer returned by CreateSlot is the listed object itself, and a new slot goes to
        // the end of the list.
        EXPECT_EQ(slots().AllSlots().back().get(), created);
    }
}

TEST_F(GameSlotsServiceTest, StepsSeeTheSlotAsItWillBeStored) {
    Engine::AddService<Probe>();
    Start();
    const IReadOnlyGameSlot* slot = Run(slots().CreateSlot("First", "CH1"));
    ASSERT_NE(slot, nullptr);
    // Moves the clock between the two operations, so a date left over from the creation would show
    // up in the second view.
    wallClock->Advance(std::chrono::minutes(2));
    Run(slots().SaveSlot(*slot, "CH2"));

    // Asserted rather than expected, because the lines below index into the vector.
    ASSERT_EQ(probe().seen.size(), 2u);
    const StepView& onCreate = probe().seen[0];
    EXPECT_EQ(onCreate.id, 0);
    EXPECT_FALSE(onCreate.listed) << "a new slot joins the list only after its steps";
    EXPECT_TRUE(onCreate.saving);
    EXPECT_EQ(onCreate.chapter, "CH1");
    // The clock holds 10:05:09 UTC with an offset of 180 minutes, so the slot's date is in local
    // time, 13:05:09. Two minutes later the save gives 13:07:09.
    EXPECT_EQ(onCreate.date, "12/27/2026 13:05:09");
    const StepView& onSave = probe().seen[1];
    EXPECT_TRUE(onSave.listed);
    EXPECT_EQ(onSave.chapter, "CH2") << "the chapter and date change before the steps run";
    EXPECT_EQ(onSave.date, "12/27/2026 13:07:09");
    EXPECT_FALSE(slots().IsSaving());
}

TEST_F(GameSlotsServiceTest, CreateSaveAndLoadReachBothStores) {
    Engine::AddService<Probe>();
    Start();
    int created = 0, saved = 0, loaded = 0;
    // Builds a fresh set of subscriptions each time it is called, which is needed after a restart.
    // The counters are locals of the test, so they keep their totals across restarts.
    auto counting = [&] {
        SubscriptionBag bag;
        bag += slots().GameSlotCreatedEvent().Subscribe([&](const IReadOnlyGameSlot&) { ++created; });
        bag += slots().GameSlotSavedEvent().Subscribe([&](const IReadOnlyGameSlot&) { ++saved; });
        bag += slots().GameSlotLoadedEvent().Subscribe([&](const IReadOnlyGameSlot&) { ++loaded; });
        return bag;
    };
    auto subscriptions = counting();

    probe().value = 7;
    probe().costume = "Gala";
    Run(slots().CreateSlot("First", "CH1"));
    EXPECT_EQ(created, 1);

    // From here the slot and both maps must come from the stores, which is how the test sees that
    // creation wrote them.
    Restart();
    subscriptions = counting();
    ASSERT_EQ(slots().AllSlots().size(), 1u);
    EXPECT_EQ(SlotAt(0).ID(), 0);
    EXPECT_EQ(SlotAt(0).Name(), "First");
    EXPECT_EQ(SlotAt(0).LastChapter(), "CH1");
    EXPECT_EQ(SlotAt(0).SaveDate(), "12/27/2026 13:05:09");
    EXPECT_EQ(probe().slotValues, (std::map<int, int>{{0, 7}}));
    EXPECT_EQ(probe().slotCostumes, (std::map<int, std::string>{{0, "Gala"}})) << "create saves the settings store";

    probe().value = 9;
    probe().costume = "Rain";
    Run(slots().SaveSlot(SlotAt(0), "CH2"));
    EXPECT_EQ(saved, 1);

    Restart();
    subscriptions = counting();
    EXPECT_EQ(SlotAt(0).LastChapter(), "CH2");
    EXPECT_EQ(probe().slotValues, (std::map<int, int>{{0, 9}}));
    EXPECT_EQ(probe().slotCostumes, (std::map<int, std::string>{{0, "Rain"}})) << "save saves the settings store";

    // Values that differ from the saved 9 and "Rain", so the checks after the load can pass only
    // if LoadAsync ran and found the slot's entries.
    probe().value = 1;
    probe().costume = "Plain";
    Run(slots().LoadSlot(SlotAt(0)));
    EXPECT_TRUE(probe().loadingSeen);
    EXPECT_FALSE(slots().IsLoading());
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(probe().value, 9);
    EXPECT_EQ(probe().costume, "Rain");

    Restart();
    EXPECT_EQ(probe().value, 9) << "the load saved the global store";
    EXPECT_EQ(probe().costume, "Rain") << "the load saved the settings store";
}

TEST_F(GameSlotsServiceTest, AStepThatFailsLeavesTheLastGoodState) {
    enum class Operation { Create, Save, Load };
    struct FailureCase {
        const char* name;
        Operation operation;
    };
    const std::vector<FailureCase> cases = {
        {"create", Operation::Create},
        {"save", Operation::Save},
        {"load", Operation::Load},
    };
    Engine::AddService<Probe>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the save folder before the engine starts, so the slots of the previous case are
        // not loaded and the new slot is again the only one.
        std::filesystem::remove_all(SaveFolder());
        Start();
        probe().value = 5;
        probe().costume = "Gala";
        Run(slots().CreateSlot("Good", "CH1"));
        // Read from the slot instead of being written out, because the clock keeps advancing from
        // case to case: 13:05:09 in the first, 13:06:09 in the second.
        const std::string goodDate = SlotAt(0).SaveDate();

        // A step after the probe's fails a frame later, between the steps.
        int failing = 0;
        bool laterRan = false;
        slots().AddSaveSlotTask({&failing, "Save"}, [](const IReadOnlyGameSlot&, GameSlotTransaction&) { return FailAfterAFrame(); });
        // The same owner may hold several steps as long as their operation names differ. This one
        // stands behind the failing step and records whether the run went on.
        slots().AddSaveSlotTask({&failing, "Later"}, [&](const IReadOnlyGameSlot&, GameSlotTransaction&) {
            laterRan = true;
            return CompletedTask();
        });
        slots().AddLoadSlotTask({&failing, "Load"}, [](const IReadOnlyGameSlot&) { return FailAfterAFrame(); }, 0);
        slots().AddLoadSlotTask({&failing, "Later"}, [&](const IReadOnlyGameSlot&) {
            laterRan = true;
            // Priority 1 on this registration puts it after the failing load step, which has
            // priority 0.
            return CompletedTask();
        }, 1);
        int events = 0;
        auto onCreated = slots().GameSlotCreatedEvent().Subscribe([&](const IReadOnlyGameSlot&) { ++events; });
        auto onSaved = slots().GameSlotSavedEvent().Subscribe([&](const IReadOnlyGameSlot&) { ++events; });
        auto onLoaded = slots().GameSlotLoadedEvent().Subscribe([&](const IReadOnlyGameSlot&) { ++events; });

        probe().value = 6;
        probe().costume = "Rain";
        // Makes the date of the failed operation differ from goodDate, so a slot that kept the new
        // date would be noticed.
        wallClock->Advance(std::chrono::minutes(1));
        Task<> operation;
        if (c.operation == Operation::Create) {
            operation = Discard(slots().CreateSlot("Bad", "CH2"));
        } else if (c.operation == Operation::Save) {
            operation = slots().SaveSlot(SlotAt(0), "CH2");
        } else {
            operation = slots().LoadSlot(SlotAt(0));
        }
        // Drives the task without taking its result, so the faulted state can be examined first;
        // Result then rethrows the step's own exception.
        Drive(operation);
        ASSERT_TRUE(operation.IsFaulted());
        EXPECT_THROW(operation.Result(), std::runtime_error);
        EXPECT_FALSE(slots().IsSaving());
        EXPECT_FALSE(slots().IsLoading());
        EXPECT_FALSE(laterRan) << "the steps after the failed one do not run";
        EXPECT_EQ(events, 0);
        // A load step gets no transaction, so there is nothing to abort. The probe's load step has
        // by then already put 5 and "Gala" back into the live state.
        if (c.operation != Operation::Load) {
            EXPECT_EQ(probe().aborts, 1);
            EXPECT_EQ(probe().slotValues, (std::map<int, int>{{0, 5}})) << "nothing staged was applied";
            ASSERT_EQ(slots().AllSlots().size(), 1u);
            EXPECT_EQ(SlotAt(0).LastChapter(), "CH1");
            EXPECT_EQ(SlotAt(0).SaveDate(), goodDate);
        }

        // The flags are clear, so the next operation runs; the stores still hold the good slot.
        slots().RemoveSaveSlotTask({&failing, "Save"});
        slots().RemoveLoadSlotTask({&failing, "Load"}, 0);
        probe().value = 6;  // a failed load has run the steps before the failing one
        probe().costume = "Rain";
        // Succeeds only because the failing step was removed and the saving flag was cleared. Its
        // commit turns the slot's value from 5 into 6.
        Run(slots().SaveSlot(SlotAt(0), "CH3"));
        EXPECT_EQ(probe().slotValues.at(0), 6);
        Restart();
        EXPECT_EQ(SlotAt(0).LastChapter(), "CH3");
        EXPECT_EQ(probe().slotCostumes.at(0), "Rain");
        // Shuts the engine down before the next case deletes the save folder and starts again.
        Engine::Destroy();
    }
}

// Awaited commits run ahead of the plain ones, whatever order they were staged in. The probe
// stages its map writes first and the failing awaited commit comes last, yet the map still holds
// 5, so the failure came before any write in memory.
TEST_F(GameSlotsServiceTest, ACommitThatFailsAppliesNoneOfTheWritesInMemory) {
    enum class Operation { Create, Save };
    const std::vector<std::pair<const char*, Operation>> cases = {{"create", Operation::Create}, {"save", Operation::Save}};
    Engine::AddService<Probe>();
    for (const auto& [name, operation] : cases) {
        SCOPED_TRACE(name);
        std::filesystem::remove_all(SaveFolder());
        Start();
        probe().value = 5;
        Run(slots().CreateSlot("Good", "CH1"));

        // Staged last, as the chapter-save copies are: its move over the slot's files fails.
        int copies = 0;
        slots().AddSaveSlotTask({&copies, "Save"}, [](const IReadOnlyGameSlot&, GameSlotTransaction& transaction) {
            transaction.OnCommitAsync([] { return FailAfterAFrame(); });
            return CompletedTask();
        });
        probe().value = 6;
        Task<> running = operation == Operation::Create ? Discard(slots().CreateSlot("Bad", "CH2"))
                                                        : slots().SaveSlot(SlotAt(0), "CH2");
        Drive(running);
        ASSERT_TRUE(running.IsFaulted());
        EXPECT_EQ(probe().slotValues, (std::map<int, int>{{0, 5}})) << "the earlier step's write stayed staged";
        // A failure during the commit phase aborts the transaction too, just as a failing step
        // does.
        EXPECT_EQ(probe().aborts, 1);
        ASSERT_EQ(slots().AllSlots().size(), 1u);
        EXPECT_EQ(SlotAt(0).LastChapter(), "CH1");
        slots().RemoveSaveSlotTask({&copies, "Save"});
        Engine::Destroy();
    }
}

TEST_F(GameSlotsServiceTest, AStepRemovedWhileARunGoesOnIsSkippedWithWhatItStaged) {
    enum class Operation { Save, Load };
    struct RemovalCase {
        const char* name;
        Operation operation;
        bool removeAfterItsStep;  // else before it
    };
    const std::vector<RemovalCase> cases = {
        {"save, removed before its step", Operation::Save, false},
        {"save, removed after it staged its writes", Operation::Save, true},
        {"load, removed before its step", Operation::Load, false},
    };
    Start();
    // The reference stays good through all the cases because this test never restarts the engine.
    const IReadOnlyGameSlot& slot = *Run(slots().CreateSlot("First", "CH1"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Trace trace;
        int first = 0, removed = 0, last = 0;
        // Removes the save and the load registration together, so one helper serves both kinds of
        // run. It is also called when they are already gone, as at the end of each case.
        auto remove = [&] {
            slots().RemoveSaveSlotTask({&removed, "Save"});
            slots().RemoveLoadSlotTask({&removed, "Load"}, 0);
        };
        // The step before the removed one removes it while the run is under way; the step after
        // it removes it once it has staged.
        slots().AddSaveSlotTask({&first, "Save"}, [&](const IReadOnlyGameSlot&, GameSlotTransaction&) -> Task<> {
            co_await NextFrame();
            if (!c.removeAfterItsStep) remove();
        });
        slots().AddLoadSlotTask({&first, "Load"}, [&](const IReadOnlyGameSlot&) -> Task<> {
            co_await NextFrame();
            remove();
        }, 0);
        slots().AddSaveSlotTask({&removed, "Save"}, [&](const IReadOnlyGameSlot&, GameSlotTransaction& transaction) {
            // Stages one callback of each kind, so whichever of them still ran after the removal
            // would leave its own entry in the trace.
            transaction.OnCommit([&] { trace.push_back("commit"); });
            transaction.OnCommitAsync([&] { return Note(trace, "commit files"); });
            transaction.OnAbort([&] { trace.push_back("abort"); });
            return Note(trace, "save step");
        });
        slots().AddLoadSlotTask({&removed, "Load"}, [&](const IReadOnlyGameSlot&) { return Note(trace, "load step"); }, 0);
        slots().AddSaveSlotTask({&last, "Save"}, [&](const IReadOnlyGameSlot&, GameSlotTransaction&) -> Task<> {
            if (c.removeAfterItsStep) remove();
            co_return;
        });

        if (c.operation == Operation::Save) {
            Run(slots().SaveSlot(slot, "CH1"));
        } else {
            Run(slots().LoadSlot(slot));
        }
        // When removed after its step, only "save step" remains: neither commit nor the abort
        // runs. When removed before, the step itself is skipped and the trace stays empty.
        const Trace expected = c.removeAfterItsStep ? Trace{"save step"} : Trace{};
        EXPECT_EQ(trace, expected);
        // The steps capture locals of this iteration by reference, so they are taken out before
        // those locals go out of scope and before the next case registers its own.
        for (int* owner : {&first, &last}) {
            slots().RemoveSaveSlotTask({owner, "Save"});
            slots().RemoveLoadSlotTask({owner, "Load"}, 0);
        }
        remove();
    }
}

TEST_F(GameSlotsServiceTest, ASlotNotInTheListIsNotSaved) {
    Engine::AddService<Probe>();
    Start();
    Run(slots().CreateSlot("First", "CH1"));
    const GameSlot stranger(0, "First", SlotAt(0).SaveDate(), "CH1");  // same id, another object
    int saved = 0;
    auto onSaved = slots().GameSlotSavedEvent().Subscribe([&](const IReadOnlyGameSlot&) { ++saved; });
    ScopedLogCapture capture;

    // The save completes without throwing; the refusal shows only in the log. Id, name, date and
    // chapter all match the listed slot, so the service must be telling them apart by object.
    Run(slots().SaveSlot(stranger, "CH2"));
    EXPECT_TRUE(capture->Contains(LogLevel::Error, "Trying to create slot outside service"));
    EXPECT_EQ(probe().seen.size(), 1u) << "no step ran";
    EXPECT_EQ(SlotAt(0).LastChapter(), "CH1");
    EXPECT_FALSE(slots().IsSaving());
    EXPECT_EQ(saved, 0);
}

// The new name lives only in memory: with no save between the rename and the restart, the stored
// "First" comes back.
TEST_F(GameSlotsServiceTest, RenamingRaisesItsEventAndSavesNothing) {
    Start();
    Run(slots().CreateSlot("First", "CH1"));
    std::string renamedTo;
    auto onRenamed = slots().GameSlotRenamedEvent().Subscribe([&](const IReadOnlyGameSlot& slot) { renamedTo = slot.Name(); });
    slots().RenameSlot(SlotAt(0), "Second");
    EXPECT_EQ(renamedTo, "Second");
    EXPECT_EQ(SlotAt(0).Name(), "Second");
    Restart();
    EXPECT_EQ(SlotAt(0).Name(), "First");
}

}  // namespace orvane::gameslotstest
