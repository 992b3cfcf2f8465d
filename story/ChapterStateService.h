#pragma once
// The installation's chapter progress: each chapter's state, the bought chapters, and a copy of
// the state map kept with every game slot. Other subsystems change states and purchases only
// through this service.
//
// Progression rules:
// - An unlocked chapter without a countdown (OpeningTime 0 or less) and without NoWaitTimer is
//   bought at once.
// - Completing a chapter unlocks the next main chapter (whatever its state was) and every locked
//   side chapter of the completed one.
// - After every load (global store, game slot) the states are refreshed: the first chapter opens,
//   the first gap after a completed chapter is filled, and the side chapters of completed main
//   chapters open.
// Every change raises ChapterStatesChangedEvent; handlers run inside the call that changed it.
//
// The service saves no store itself, except SellChapter and ResetAllChapters; callers save the
// global store after their changes.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/tasks/Event.h"
#include "platform/tasks/Task.h"
#include "platform/vn/EngineService.h"
#include "platform/vn/IStatefulService.h"
#include "story/Chapter.h"
#include "story/ChapterStateEnum.h"

namespace orvane {

class ChaptersConfiguration;
class GameSlotTransaction;
class GameSlotsService;
class IReadOnlyGameSlot;

class ChapterStateService final : public EngineService, public IStatefulService {
public:
    // Chapter id to its state.
    struct SerializableChapterStates {
        std::map<std::string, ChapterStateEnum> Entries;
        bool operator==(const SerializableChapterStates&) const = default;
    };
    // Game-slot id to the slot's state map.
    struct SerializableSlotsChapterStates {
        std::map<int, SerializableChapterStates> Entries;
        bool operator==(const SerializableSlotsChapterStates&) const = default;
    };
    // Record of the global store, without instance key.
    struct GlobalState {
        std::vector<std::string> BoughtChapterIDs;
        SerializableChapterStates ChapterStates;
        bool operator==(const GlobalState&) const = default;
    };

    // The chapters are read from the configuration when the service initializes; it must outlive
    // the service.
    ChapterStateService(GameSlotsService& gameSlots, const ChaptersConfiguration& configuration);
    // With the engine's ChaptersConfiguration.
    explicit ChapterStateService(GameSlotsService& gameSlots);

    // Builds the chapter lists and registers the game-slot steps.
    Task<> InitializeAsync() override;
    // Takes the game-slot steps back.
    void DestroyService() override;

    Event<>& ChapterStatesChangedEvent() { return changed_; }

    // The main chapters in play order, and every main chapter's side chapters in the same order.
    const std::vector<const Chapter*>& AllChapters() const { return chapters_; }
    const std::vector<const Chapter*>& AllSideChapters() const { return sideChapters_; }
    // A new list of the bought main chapters, in play order.
    std::vector<const Chapter*> PurchasedMainChapters() const;
    // Ids of the bought chapters, main and side, in the order they were bought.
    const std::vector<std::string>& PurchasedChapterIDs() const { return purchasedChapterIDs_; }
    bool IsChapterPurchased(const Chapter& chapter) const;

    // A chapter never seen is stored as Lock.
    ChapterStateEnum GetChapterState(const Chapter& chapter);
    // Stores the state and applies the progression rules.
    void SetChapterState(const Chapter& chapter, ChapterStateEnum state);
    // Stores the state of a side chapter; no rule applies.
    void SetSideChapterState(const Chapter& chapter, ChapterStateEnum state);

    void BuyChapter(const Chapter& chapter);
    // Undo a purchase and restart its countdown; completes with the global store's save.
    Task<bool> SellChapter(const Chapter& chapter);
    // Forgets every purchase and countdown (states stay); completes with the global store's save.
    Task<bool> ResetAllChapters();

    // The first main chapter with this id, ignoring letter case; null when there is none.
    const Chapter* FindChapter(std::string_view id) const;
    // Completes every main chapter before the one with this id and unlocks it, buying all of
    // them; false (and nothing changes) when no main chapter has the id.
    bool UnlockUpToChapter(std::string_view id);
    // The chapter back to Unlock and every later main chapter to Lock, with no other rule.
    // Throws std::runtime_error(id + " didn't load in service") for a chapter outside the list.
    void ResetProgressToChapter(const Chapter& chapter);
    // Completed entries of the slot's state map, side chapters included; 0 without a map.
    int GetCountCompletedMainChaptersInSlot(const IReadOnlyGameSlot& slot) const;

    bool IsBoundTo(StoreKind kind) const override { return kind == StoreKind::Global; }
    void SaveServiceState(StateStore& store) override;
    void LoadServiceState(const StateStore& store) override;

private:
    Task<> OnSavedSlot(const IReadOnlyGameSlot& slot, GameSlotTransaction& transaction);
    Task<> OnLoadedSlot(const IReadOnlyGameSlot& slot);
    void RefreshChaptersState();
    // Position in the main list, by id; -1 when it is not a main chapter.
    int IndexOf(const Chapter& chapter) const;
    ChapterStateEnum StateOf(const std::string& id);
    void AddPurchase(const std::string& id);
    static Task<bool> SaveGlobalStateAsync();

    Event<> changed_;
    GameSlotsService& gameSlotsService_;
    const ChaptersConfiguration& chaptersConfiguration_;
    std::vector<const Chapter*> chapters_;
    std::vector<const Chapter*> sideChapters_;
    std::vector<std::string> purchasedChapterIDs_;
    SerializableChapterStates chapterStates_;
    SerializableSlotsChapterStates slotsChapterStates_;
    bool stepsRegistered_ = false;
};

// {"CH0": 3, "CH1": 1}; an entry that is no state is dropped with a warning.
void to_json(nlohmann::json& json, const ChapterStateService::SerializableChapterStates& states);
void from_json(const nlohmann::json& json, ChapterStateService::SerializableChapterStates& states);
// {"0": {...}, "1": {...}}; a key that is no slot id is dropped with a warning.
void to_json(nlohmann::json& json, const ChapterStateService::SerializableSlotsChapterStates& slots);
void from_json(const nlohmann::json& json, ChapterStateService::SerializableSlotsChapterStates& slots);
// A missing list or map reads as empty; a repeated id is kept once.
void to_json(nlohmann::json& json, const ChapterStateService::GlobalState& state);
void from_json(const nlohmann::json& json, ChapterStateService::GlobalState& state);

}  // namespace orvane
