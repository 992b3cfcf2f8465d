#pragma once
// The named game slots and the registry of per-slot steps. The service knows nothing of what a
// slot holds: every service with per-slot state registers a save step, which stages a copy of its
// current state as the slot's record (see GameSlotTransaction), and a load step with a priority,
// which copies the slot's record back into the current state.
//
// Create and save run the save steps one after another in registration order, apply the staged
// writes only when all of them succeeded, then save the global and the settings stores (the
// wardrobe keeps its per-slot costumes in the settings store). Load runs the load steps by
// ascending priority (equal priorities in registration order), then saves both stores, since the
// steps have already rewritten working state, and raises the loaded event.
//
// A failure passes to the awaiting caller; IsSaving and IsLoading are clear again whatever the
// outcome. A failed step leaves every slot as it was; a failed store save leaves the applied
// writes in memory, and the store's next save writes them. Slots are never deleted.
//
// A step removed while a create, save or load runs is skipped from then on, and so are the
// writes it staged: its owner may already be gone.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/GameSlot.h"
#include "core/GameSlotTransaction.h"
#include "core/IReadOnlyGameSlot.h"
#include "platform/tasks/Event.h"
#include "platform/tasks/Task.h"
#include "platform/vn/EngineService.h"
#include "platform/vn/IStatefulService.h"

namespace orvane {

class GameSlotsService : public EngineService, public IStatefulService {
public:
    // Names a registered step by its owner and the owner's operation, so the owner can remove it.
    struct StepId {
        const void* owner = nullptr;
        std::string operation;
        bool operator==(const StepId&) const = default;
    };
    using SaveSlotStep = std::function<Task<>(const IReadOnlyGameSlot& slot, GameSlotTransaction& transaction)>;
    using LoadSlotStep = std::function<Task<>(const IReadOnlyGameSlot& slot)>;

    // Record of the global store, without instance key.
    struct GlobalState {
        std::vector<GameSlot> GameSlots;
    };

    GameSlotsService() = default;

    Event<const IReadOnlyGameSlot&>& GameSlotCreatedEvent() { return created_; }
    Event<const IReadOnlyGameSlot&>& GameSlotSavedEvent() { return saved_; }
    Event<const IReadOnlyGameSlot&>& GameSlotRenamedEvent() { return renamed_; }
    Event<const IReadOnlyGameSlot&>& GameSlotLoadedEvent() { return loaded_; }

    // The live list in creation order. A slot object stays where it is until the global store is
    // loaded again.
    const std::vector<std::unique_ptr<GameSlot>>& AllSlots() const { return slots_; }
    bool IsSaving() const { return saving_ > 0; }
    bool IsLoading() const { return loading_ > 0; }

    void AddSaveSlotTask(StepId id, SaveSlotStep step);
    // Removes the first step registered under the id; nothing when there is none.
    void RemoveSaveSlotTask(const StepId& id);
    void AddLoadSlotTask(StepId id, LoadSlotStep step, int priority);
    void RemoveLoadSlotTask(const StepId& id, int priority);

    // Id 0 for the first slot, otherwise the largest id plus 1. The steps see the new slot before
    // it joins AllSlots; it joins with its staged records. Gives the new slot, never null.
    Task<const IReadOnlyGameSlot*> CreateSlot(std::string name, std::string chapter);
    // Only a slot object of AllSlots can be saved; any other logs an error and changes nothing.
    Task<> SaveSlot(const IReadOnlyGameSlot& slot, std::string chapter);
    Task<> LoadSlot(const IReadOnlyGameSlot& slot);
    // Saves nothing: the name is stored with the next save of the global store.
    void RenameSlot(const IReadOnlyGameSlot& slot, std::string name);

    bool IsBoundTo(StoreKind kind) const override { return kind == StoreKind::Global; }
    void SaveServiceState(StateStore& store) override;
    void LoadServiceState(const StateStore& store) override;

private:
    // Cleared when the step is removed; a run over a copy of the list checks it before each step.
    using Registered = std::shared_ptr<bool>;
    struct SaveEntry {
        StepId id;
        SaveSlotStep step;
        Registered registered = std::make_shared<bool>(true);
    };
    struct LoadEntry {
        StepId id;
        LoadSlotStep step;
        int priority;
        Registered registered = std::make_shared<bool>(true);
    };

    GameSlot* FindListed(const IReadOnlyGameSlot& slot) const;
    int NextId() const;
    // Runs every save step, then the staged writes; on a failure aborts them and rethrows.
    Task<> RunSaveStepsAsync(const IReadOnlyGameSlot& slot);
    // Saves the global and the settings stores together; false when either write failed.
    static Task<bool> SaveStoresAsync();

    Event<const IReadOnlyGameSlot&> created_;
    Event<const IReadOnlyGameSlot&> saved_;
    Event<const IReadOnlyGameSlot&> renamed_;
    Event<const IReadOnlyGameSlot&> loaded_;
    std::vector<std::unique_ptr<GameSlot>> slots_;
    std::vector<SaveEntry> saveSteps_;
    std::vector<LoadEntry> loadSteps_;
    // Ids taken by creates still running, so that two creates never share an id.
    std::vector<int> creatingIds_;
    int saving_ = 0;
    int loading_ = 0;
};

void to_json(nlohmann::json& json, const GameSlotsService::GlobalState& state);
// A missing or non-list GameSlots gives an empty list.
void from_json(const nlohmann::json& json, GameSlotsService::GlobalState& state);

}  // namespace orvane
