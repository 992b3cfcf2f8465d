/*
 * Keeps a live map of chapter states, a list of purchases and one state map per game slot.
 * InitializeAsync fills the chapter lists that the unlock rules walk; until then a refresh finds
 * nothing to open. SetChapterState carries the rules for main chapters, and loading the global
 * store or a slot ends in RefreshChaptersState, which mends the loaded map through the same
 * setters. Saving a slot copies the live map and loading one replaces it, while the purchase list
 * is shared by all slots. The JSON conversions at the end drop bad entries singly, so the rest of
 * a record survives.
 */
#include "story/ChapterStateService.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "core/GameSlotTransaction.h"
#include "core/GameSlotsService.h"
#include "core/IReadOnlyGameSlot.h"
#include "platform/engine/AsciiText.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/vn/Engine.h"
#include "platform/vn/StateManager.h"
#include "story/ChaptersConfiguration.h"

namespace orvane {

namespace {

// Registration and removal both use these constants, so the two stay in step when a name or the
// priority changes.
constexpr const char* kSaveStep = "OnSavedSlot";
constexpr const char* kLoadStep = "OnLoadedSlot";
constexpr int kLoadPriority = 0;

std::string CompleteChapterKey(const std::string& id) { return "CompleteChapter" + id; }
std::string RemainingTimeKey(const std::string& id) { return "RemainingTime" + id; }

}  // namespace

ChapterStateService::ChapterStateService(GameSlotsService& gameSlots, const ChaptersConfiguration& configuration)
    : gameSlotsService_(gameSlots), chaptersConfiguration_(configuration) {}

ChapterStateService::ChapterStateService(GameSlotsService& gameSlots)
    : ChapterStateService(gameSlots, Engine::GetConfiguration<ChaptersConfiguration>()) {}

// ---- Life cycle ----

Task<> ChapterStateService::InitializeAsync() {
    // Emptied first so that a repeated initialization lists no chapter twice. The lists hold
    // pointers to the configuration's own chapters, not copies.
    chapters_.clear();
    sideChapters_.clear();
    for (const Chapter& chapter : chaptersConfiguration_.Chapters()) {
        chapters_.push_back(&chapter);
        for (const Chapter& side : chapter.SideChapters) sideChapters_.push_back(&side);
    }
    // Guards against registering the steps twice; DestroyService clears the flag, so a later
    // initialization registers them again.
    if (!stepsRegistered_) {
        gameSlotsService_.AddSaveSlotTask(
            {this, kSaveStep},
            [this](const IReadOnlyGameSlot& slot, GameSlotTransaction& transaction) { return OnSavedSlot(slot, transaction); });
        gameSlotsService_.AddLoadSlotTask(
            {this, kLoadStep}, [this](const IReadOnlyGameSlot& slot) { return OnLoadedSlot(slot); }, kLoadPriority);
        stepsRegistered_ = true;
    }
    co_return;
}

void ChapterStateService::DestroyService() {
    // The steps point at this service, which goes away with the engine.
    if (!stepsRegistered_) return;
    gameSlotsService_.RemoveSaveSlotTask({this, kSaveStep});
    gameSlotsService_.RemoveLoadSlotTask({this, kLoadStep}, kLoadPriority);
    stepsRegistered_ = false;
}

// ---- Purchases ----

std::vector<const Chapter*> ChapterStateService::PurchasedMainChapters() const {
    std::vector<const Chapter*> purchased;
    for (const Chapter* chapter : chapters_) {
        if (IsChapterPurchased(*chapter)) purchased.push_back(chapter);
    }
    return purchased;
}

bool ChapterStateService::IsChapterPurchased(const Chapter& chapter) const {
    return std::find(purchasedChapterIDs_.begin(), purchasedChapterIDs_.end(), chapter.ID) != purchasedChapterIDs_.end();
}

void ChapterStateService::BuyChapter(const Chapter& chapter) {
    if (IsChapterPurchased(chapter)) {
        Log::Warning("Chapter with ID " + chapter.ID + " was bought");
        return;
    }
    purchasedChapterIDs_.push_back(chapter.ID);
    changed_.Raise();
}

// Not a coroutine itself: the countdown key and the purchase are gone when the call returns, and
// the task stands for the store's save. The save is requested even when the chapter was not
// bought, but the event is raised only for a real removal. The chapter's state stays as it was.
Task<bool> ChapterStateService::SellChapter(const Chapter& chapter) {
    PlayerPrefs::DeleteKey(RemainingTimeKey(chapter.ID));
    PlayerPrefs::Save();
    auto bought = std::find(purchasedChapterIDs_.begin(), purchasedChapterIDs_.end(), chapter.ID);
    if (bought != purchasedChapterIDs_.end()) {
        purchasedChapterIDs_.erase(bought);
        changed_.Raise();
    }
    return SaveGlobalStateAsync();
}

Task<bool> ChapterStateService::ResetAllChapters() {
    for (const Chapter* chapter : chapters_) PlayerPrefs::DeleteKey(RemainingTimeKey(chapter->ID));
    PlayerPrefs::Save();
    purchasedChapterIDs_.clear();
    changed_.Raise();
    return SaveGlobalStateAsync();
}

// Adds silently and ignores an id already bought. Callers raise the event themselves once their
// state changes are done.
void ChapterStateService::AddPurchase(const std::string& id) {
    if (std::find(purchasedChapterIDs_.begin(), purchasedChapterIDs_.end(), id) == purchasedChapterIDs_.end()) {
        purchasedChapterIDs_.push_back(id);
    }
}

Task<bool> ChapterStateService::SaveGlobalStateAsync() {
    co_return co_await Engine::GetService<StateManager>().SaveGlobalAsync();
}

// ---- States ----

ChapterStateEnum ChapterStateService::GetChapterState(const Chapter& chapter) { return StateOf(chapter.ID); }

// Reading an unknown id inserts it as Lock, which is why this is not const; try_emplace leaves an
// existing entry untouched.
ChapterStateEnum ChapterStateService::StateOf(const std::string& id) {
    return chapterStates_.Entries.try_emplace(id, ChapterStateEnum::Lock).first->second;
}

// The new state is stored before the rules run, so handlers called for a dependent chapter already
// see it. One call can raise the event several times: completing a chapter raises it for the next
// main chapter, for each side chapter it opens, and last for itself.
void ChapterStateService::SetChapterState(const Chapter& chapter, ChapterStateEnum state) {
    chapterStates_.Entries[chapter.ID] = state;
    if (state == ChapterStateEnum::Unlock) {
        if (chapter.OpeningTime <= 0 && !chapter.NoWaitTimer) AddPurchase(chapter.ID);
    } else if (state == ChapterStateEnum::Completed) {
        PlayerPrefs::SetInt(CompleteChapterKey(chapter.ID), 1);
        // Offers look for this key; it must survive an app that is killed rather than closed.
        PlayerPrefs::Save();
        // A side chapter has index -1 and opens no main chapter. With three main chapters,
        // completing index 1 unlocks index 2, and completing index 2 unlocks none.
        const int index = IndexOf(chapter);
        if (index >= 0 && index + 1 < static_cast<int>(chapters_.size())) {
            // Goes through the full setter so that a next chapter without a countdown is also
            // bought. The Unlock branch sets no further states, so the recursion ends there.
            SetChapterState(*chapters_[index + 1], ChapterStateEnum::Unlock);
        }
        for (const Chapter& side : chapter.SideChapters) {
            // Only locked side chapters are opened; one that is already Playing or Completed keeps
            // its state.
            if (StateOf(side.ID) == ChapterStateEnum::Lock) SetSideChapterState(side, ChapterStateEnum::Unlock);
        }
    }
    changed_.Raise();
}

void ChapterStateService::SetSideChapterState(const Chapter& chapter, ChapterStateEnum state) {
    chapterStates_.Entries[chapter.ID] = state;
    changed_.Raise();
}

const Chapter* ChapterStateService::FindChapter(std::string_view id) const {
    for (const Chapter* chapter : chapters_) {
        if (EqualsIgnoringAsciiCase(chapter->ID, id)) return chapter;
    }
    return nullptr;
}

bool ChapterStateService::UnlockUpToChapter(std::string_view id) {
    const Chapter* target = FindChapter(id);
    if (!target) return false;
    // The walk must go front to back, because completing a chapter resets the next one to Unlock.
    // For target CH2, CH0 is completed and opens CH1, then CH1 is completed and opens CH2. In
    // reverse order, completing CH0 last would put CH1 back to Unlock. Chapters after the target
    // are not touched.
    for (const Chapter* chapter : chapters_) {
        if (chapter == target) {
            SetChapterState(*chapter, ChapterStateEnum::Unlock);
            AddPurchase(chapter->ID);
            break;
        }
        SetChapterState(*chapter, ChapterStateEnum::Completed);
        // Needed for chapters with a countdown or NoWaitTimer, which the setter does not buy.
        AddPurchase(chapter->ID);
    }
    // Raised again because the last AddPurchase came after the setter's own event.
    changed_.Raise();
    return true;
}

void ChapterStateService::ResetProgressToChapter(const Chapter& chapter) {
    const int index = IndexOf(chapter);
    if (index < 0) throw std::runtime_error(chapter.ID + " didn't load in service");
    // Writes the map directly: SetChapterState could buy the chapter here. Purchases, side chapter
    // states and the completion keys in the player preferences stay.
    chapterStates_.Entries[chapter.ID] = ChapterStateEnum::Unlock;
    for (size_t later = static_cast<size_t>(index) + 1; later < chapters_.size(); ++later) {
        chapterStates_.Entries[chapters_[later]->ID] = ChapterStateEnum::Lock;
    }
    changed_.Raise();
}

int ChapterStateService::GetCountCompletedMainChaptersInSlot(const IReadOnlyGameSlot& slot) const {
    auto stored = slotsChapterStates_.Entries.find(slot.ID());
    if (stored == slotsChapterStates_.Entries.end()) return 0;
    // Counts map entries without checking them against the chapter lists: CH0 Completed, a side
    // chapter Completed and CH1 Playing give 2.
    return static_cast<int>(std::count_if(stored->second.Entries.begin(), stored->second.Entries.end(),
                                          [](const auto& entry) { return entry.second == ChapterStateEnum::Completed; }));
}

void ChapterStateService::RefreshChaptersState() {
    if (!chapters_.empty() && StateOf(chapters_.front()->ID) == ChapterStateEnum::Lock) {
        SetChapterState(*chapters_.front(), ChapterStateEnum::Unlock);
    }
    // Only the first gap is mended; the next refresh finds the next one.
    for (size_t index = 0; index + 1 < chapters_.size(); ++index) {
        // With CH0 Completed, CH1 Lock, CH2 Completed and CH3 Lock, this pass unlocks CH1 and
        // stops; CH3 stays locked until the next refresh.
        if (StateOf(chapters_[index]->ID) == ChapterStateEnum::Completed &&
            StateOf(chapters_[index + 1]->ID) == ChapterStateEnum::Lock) {
            SetChapterState(*chapters_[index + 1], ChapterStateEnum::Unlock);
            break;
        }
    }
    for (const Chapter* chapter : chapters_) {
        if (StateOf(chapter->ID) != ChapterStateEnum::Completed) continue;
        for (const Chapter& side : chapter->SideChapters) {
            if (StateOf(side.ID) == ChapterStateEnum::Lock) SetSideChapterState(side, ChapterStateEnum::Unlock);
        }
    }
    // Raised even when nothing needed mending, since the loads that call this have replaced the
    // maps without an event.
    changed_.Raise();
}

// Compares ids with exact case, unlike FindChapter, and not addresses, so a copy of a chapter is
// found as well.
int ChapterStateService::IndexOf(const Chapter& chapter) const {
    for (size_t index = 0; index < chapters_.size(); ++index) {
        if (chapters_[index]->ID == chapter.ID) return static_cast<int>(index);
    }
    return -1;
}

// ---- Game slots ----

Task<> ChapterStateService::OnSavedSlot(const IReadOnlyGameSlot& slot, GameSlotTransaction& transaction) {
    // The map and the id are copied now, and the slot's entry is written only when the callback
    // runs. State changes made in between do not reach the slot.
    transaction.OnCommit([this, id = slot.ID(), states = chapterStates_] { slotsChapterStates_.Entries[id] = states; });
    co_return;
}

Task<> ChapterStateService::OnLoadedSlot(const IReadOnlyGameSlot& slot) {
    auto stored = slotsChapterStates_.Entries.find(slot.ID());
    // A slot without a stored map starts from an empty one, in which the refresh then opens the
    // first chapter.
    chapterStates_ = stored != slotsChapterStates_.Entries.end() ? stored->second : SerializableChapterStates{};
    RefreshChaptersState();
    co_return;
}

// ---- Global store ----

void ChapterStateService::SaveServiceState(StateStore& store) {
    store.SetRecord(GlobalState{purchasedChapterIDs_, chapterStates_});
    store.SetRecord(slotsChapterStates_);
}

void ChapterStateService::LoadServiceState(const StateStore& store) {
    // Without this record the current purchases and states stay, while the slot maps are replaced
    // either way. The refresh also runs then, which opens the first chapter on a fresh
    // installation.
    if (auto state = store.TryGetRecord<GlobalState>()) {
        purchasedChapterIDs_ = std::move(state->BoughtChapterIDs);
        chapterStates_ = std::move(state->ChapterStates);
    }
    slotsChapterStates_ = store.GetRecordOrDefault<SerializableSlotsChapterStates>();
    RefreshChaptersState();
}

// ---- Records ----

void to_json(nlohmann::json& json, const ChapterStateService::SerializableChapterStates& states) {
    // Makes an empty map come out as {} and not as null, which from_json would refuse.
    json = nlohmann::json::object();
    for (const auto& [id, state] : states.Entries) json[id] = state;
}

void from_json(const nlohmann::json& json, ChapterStateService::SerializableChapterStates& states) {
    if (!json.is_object()) throw std::invalid_argument("chapter states are an object, not " + json.dump());
    states.Entries.clear();
    for (const auto& [id, value] : json.items()) {
        // Caught per entry: in {"CH0": 3, "CH1": 9} only CH1 is lost, and it reads as Lock when
        // next asked for.
        try {
            states.Entries[id] = value.get<ChapterStateEnum>();
        } catch (const std::exception& error) {
            Log::Warning("Stored state of chapter " + id + " is dropped: " + error.what());
        }
    }
}

void to_json(nlohmann::json& json, const ChapterStateService::SerializableSlotsChapterStates& slots) {
    json = nlohmann::json::object();
    // JSON object keys are strings, so the slot id is written as text and parsed back on reading.
    for (const auto& [id, states] : slots.Entries) json[std::to_string(id)] = states;
}

void from_json(const nlohmann::json& json, ChapterStateService::SerializableSlotsChapterStates& slots) {
    if (!json.is_object()) throw std::invalid_argument("slot chapter states are an object, not " + json.dump());
    slots.Entries.clear();
    for (const auto& [key, value] : json.items()) {
        size_t used = 0;
        int id = 0;
        try {
            id = std::stoi(key, &used);
        } catch (const std::exception&) {
            used = 0;
        }
        // The whole key must be a number: "2x" parses as 2 but uses one character of two. An empty
        // key needs its own test, because after the failed parse both used and its size are 0.
        if (key.empty() || used != key.size()) {
            Log::Warning("Stored chapter states of slot \"" + key + "\" are dropped: no slot has that id");
            continue;
        }
        try {
            slots.Entries[id] = value.get<ChapterStateService::SerializableChapterStates>();
        } catch (const std::exception& error) {
            Log::Warning("Stored chapter states of slot " + key + " are dropped: " + error.what());
        }
    }
}

void to_json(nlohmann::json& json, const ChapterStateService::GlobalState& state) {
    json = {{"BoughtChapterIDs", state.BoughtChapterIDs}, {"ChapterStates", state.ChapterStates}};
}

void from_json(const nlohmann::json& json, ChapterStateService::GlobalState& state) {
    if (!json.is_object()) throw std::invalid_argument("chapter progress is an object, not " + json.dump());
    state.BoughtChapterIDs.clear();
    if (auto bought = json.find("BoughtChapterIDs"); bought != json.end() && bought->is_array()) {
        for (const auto& id : *bought) {
            // Entries that are not strings are skipped without a warning, and the order of the
            // rest is kept.
            if (!id.is_string()) continue;
            const auto text = id.get<std::string>();
            if (std::find(state.BoughtChapterIDs.begin(), state.BoughtChapterIDs.end(), text) ==
                state.BoughtChapterIDs.end()) {
                state.BoughtChapterIDs.push_back(text);
            }
        }
    }
    // Reset first, so a missing or mistyped map leaves no states from an earlier use of the
    // object.
    state.ChapterStates = {};
    if (auto states = json.find("ChapterStates"); states != json.end() && states->is_object()) {
        states->get_to(state.ChapterStates);
    }
}

}  // namespace orvane
