/*
 * Runs registered steps around a list of slots and writes the result to the stores. Create and
 * save share RunSaveStepsAsync, which gathers the staged writes in one transaction, while load
 * goes through its own sorted copy of steps. These operations keep an exception aside until their
 * counters are restored, then rethrow it. Their events are raised last, when the counters no
 * longer include the finished run.
 */
#include "core/GameSlotsService.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/engine/WallClock.h"
#include "platform/vn/Engine.h"
#include "platform/vn/StateManager.h"

namespace orvane {

namespace {

// Short date followed by long time, culture-free: "12/27/2026 13:05:09".
std::string CurrentDateText() {
    const auto now = WallClock::Current().LocalNow().Local();
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", now.month, now.day, now.year, now.hour, now.minute,
                       now.second);
}

}  // namespace

// ---- Steps ----

void GameSlotsService::AddSaveSlotTask(StepId id, SaveSlotStep step) {
    saveSteps_.push_back({std::move(id), std::move(step)});
}

// The flag is shared with the copies held by a run in progress and with the writes already staged.
// It is cleared before the erase because the entry is gone afterwards.
void GameSlotsService::RemoveSaveSlotTask(const StepId& id) {
    auto found = std::find_if(saveSteps_.begin(), saveSteps_.end(), [&](const SaveEntry& entry) { return entry.id == id; });
    if (found == saveSteps_.end()) return;
    *found->registered = false;
    saveSteps_.erase(found);
}

void GameSlotsService::AddLoadSlotTask(StepId id, LoadSlotStep step, int priority) {
    loadSteps_.push_back({std::move(id), std::move(step), priority});
}

// The priority is part of the match, so one id registered under two priorities needs two removals.
void GameSlotsService::RemoveLoadSlotTask(const StepId& id, int priority) {
    auto found = std::find_if(loadSteps_.begin(), loadSteps_.end(), [&](const LoadEntry& entry) {
        return entry.id == id && entry.priority == priority;
    });
    if (found == loadSteps_.end()) return;
    *found->registered = false;
    loadSteps_.erase(found);
}

// ---- Create, save, load, rename ----

Task<const IReadOnlyGameSlot*> GameSlotsService::CreateSlot(std::string name, std::string chapter) {
    // A counter, since runs can overlap: with two creates running it is 2, and IsSaving stays true
    // when the first one ends.
    ++saving_;
    const int id = NextId();
    // Reserved before the first await, where another create could ask for an id.
    creatingIds_.push_back(id);
    auto slot = std::make_unique<GameSlot>(id, std::move(name), CurrentDateText(), std::move(chapter));
    const IReadOnlyGameSlot& created = *slot;

    bool stored = false;
    std::exception_ptr failure;
    try {
        Task<> steps = RunSaveStepsAsync(created);
        co_await steps;
        // The slot must be listed before the stores are saved, or the global record would lack it.
        // Moving the pointer does not move the slot, so the reference taken above stays valid.
        slots_.push_back(std::move(slot));
        Task<bool> saving = SaveStoresAsync();
        stored = co_await saving;
    } catch (...) {
        failure = std::current_exception();
    }
    // Searched by value because creates that overlap may finish in another order than they began.
    creatingIds_.erase(std::find(creatingIds_.begin(), creatingIds_.end(), id));
    --saving_;

    if (failure) std::rethrow_exception(failure);
    if (!stored) throw std::runtime_error("Failed to save the state stores");
    created_.Raise(created);
    co_return &created;
}

Task<> GameSlotsService::SaveSlot(const IReadOnlyGameSlot& slot, std::string chapter) {
    // Besides the check, this turns the caller's read-only reference into the slot that may be
    // changed.
    GameSlot* listed = FindListed(slot);
    if (!listed) {
        Log::Error("Trying to create slot outside service");
        co_return;
    }
    ++saving_;
    // The steps and the global save see the new values; a failed step puts the old ones back.
    std::string previousChapter = std::exchange(listed->lastChapter_, std::move(chapter));
    std::string previousDate = std::exchange(listed->saveDate_, CurrentDateText());

    bool stepsDone = false;
    bool stored = false;
    std::exception_ptr failure;
    try {
        Task<> steps = RunSaveStepsAsync(*listed);
        co_await steps;
        // Separates the two kinds of failure. Before this point no assignment in memory was
        // committed, so the old chapter and date return; after it the records hold the new state
        // and the slot's values must stay with them.
        stepsDone = true;
        Task<bool> saving = SaveStoresAsync();
        stored = co_await saving;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!stepsDone) {
        listed->lastChapter_ = std::move(previousChapter);
        listed->saveDate_ = std::move(previousDate);
    }
    --saving_;

    if (failure) std::rethrow_exception(failure);
    if (!stored) throw std::runtime_error("Failed to save the state stores");
    saved_.Raise(*listed);
}

Task<> GameSlotsService::LoadSlot(const IReadOnlyGameSlot& slot) {
    ++loading_;
    // Sorting a copy keeps the registration order in the member, and steps added or removed during
    // an await cannot disturb the loop. Priorities 10, 0, 10 registered as A, B, C run as B, A, C.
    auto steps = loadSteps_;
    std::stable_sort(steps.begin(), steps.end(),
                     [](const LoadEntry& left, const LoadEntry& right) { return left.priority < right.priority; });

    bool stored = false;
    std::exception_ptr failure;
    try {
        for (auto& entry : steps) {
            if (!*entry.registered) continue;
            Task<> step = entry.step(slot);
            co_await step;
        }
        Task<bool> saving = SaveStoresAsync();
        stored = co_await saving;
    } catch (...) {
        failure = std::current_exception();
    }
    --loading_;

    if (failure) std::rethrow_exception(failure);
    // The slot is loaded and its chapter may already play: a write that failed is reported, and
    // the next save of the store writes the loaded state.
    if (!stored) Log::Error("Failed to save the state stores after loading game slot " + std::to_string(slot.ID()));
    loaded_.Raise(slot);
}

void GameSlotsService::RenameSlot(const IReadOnlyGameSlot& slot, std::string name) {
    GameSlot* listed = FindListed(slot);
    if (!listed) {
        Log::Error("Trying to rename slot outside service");
        return;
    }
    listed->name_ = std::move(name);
    renamed_.Raise(*listed);
}

// Compares addresses, not ids, so a copy of a listed slot is not found.
GameSlot* GameSlotsService::FindListed(const IReadOnlyGameSlot& slot) const {
    for (auto& listed : slots_) {
        if (listed.get() == &slot) return listed.get();
    }
    return nullptr;
}

// Gaps are not filled: listed ids 0 and 4 with a running create that holds 5 give 6.
int GameSlotsService::NextId() const {
    if (slots_.empty() && creatingIds_.empty()) return 0;
    int largest = -1;
    for (auto& slot : slots_) largest = std::max(largest, slot->ID());
    for (int id : creatingIds_) largest = std::max(largest, id);
    return largest + 1;
}

Task<> GameSlotsService::RunSaveStepsAsync(const IReadOnlyGameSlot& slot) {
    GameSlotTransaction transaction;
    // A copy: a step registered meanwhile waits for the next run; one removed is skipped.
    auto steps = saveSteps_;
    std::exception_ptr failure;
    try {
        for (auto& entry : steps) {
            if (!*entry.registered) continue;
            // Set before the step is called, because each staged write copies the flag current at
            // that moment. Steps run one at a time, so the flag stays right while a step is
            // suspended.
            transaction.SetStagingStep(entry.registered);
            Task<> step = entry.step(slot, transaction);
            co_await step;
        }
        Task<> commit = transaction.CommitAsync();
        co_await commit;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // Abort cannot throw, so the caller receives the original failure.
        transaction.Abort();
        std::rethrow_exception(failure);
    }
}

Task<bool> GameSlotsService::SaveStoresAsync() {
    auto& state = Engine::GetService<StateManager>();
    // Both snapshots are taken now, so the two files describe the same moment.
    Task<bool> global = state.SaveGlobalAsync();
    Task<bool> settings = state.SaveSettingsAsync();
    const bool globalSaved = co_await global;
    const bool settingsSaved = co_await settings;
    // Both results are awaited before they are combined, so a false from the first does not skip
    // waiting for the second.
    co_return globalSaved && settingsSaved;
}

// ---- State ----

void GameSlotsService::SaveServiceState(StateStore& store) {
    GlobalState state;
    state.GameSlots.reserve(slots_.size());
    for (auto& slot : slots_) state.GameSlots.push_back(*slot);
    store.SetRecord(state);
}

void GameSlotsService::LoadServiceState(const StateStore& store) {
    // Cleared before the lookup, so a store without the record leaves an empty list. References to
    // the earlier slots end here.
    slots_.clear();
    auto state = store.TryGetRecord<GlobalState>();
    if (!state) return;
    for (auto& slot : state->GameSlots) slots_.push_back(std::make_unique<GameSlot>(std::move(slot)));
}

void to_json(nlohmann::json& json, const GameSlotsService::GlobalState& state) {
    // The double braces make an object with one key; single braces would make a two-element array.
    json = {{"GameSlots", state.GameSlots}};
}

void from_json(const nlohmann::json& json, GameSlotsService::GlobalState& state) {
    state.GameSlots.clear();
    auto found = json.find("GameSlots");
    if (found != json.end() && found->is_array()) state.GameSlots = found->get<std::vector<GameSlot>>();
}

}  // namespace orvane
