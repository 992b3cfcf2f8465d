#pragma once
// The wardrobe's outfit slots and the story costumes, both kept in the settings store.
//
// Wardrobe slots map a character id to an outfit (set type short name -> set asset name):
//   -1        the outfits worn
//   -2        a backup of the worn outfits
//   0 and up  the player's saved outfits
//   -100 - n  the story costumes kept with game slot n
// The story costumes in force are a record of their own, written by the costume commands.
//
// The service registers its game-slot steps when it is constructed, so they run before those of
// any service that registers while initializing. A game-slot save stages a copy of the story
// costumes under the slot's key; a load replaces the story costumes by a copy of that entry (none
// when the slot has none). Every copy is deep, so no two slots share a character's outfit.
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/GameSlotTransaction.h"
#include "core/IReadOnlyGameSlot.h"
#include "platform/tasks/Event.h"
#include "platform/tasks/Task.h"
#include "platform/vn/EngineService.h"
#include "platform/vn/IStatefulService.h"

namespace orvane {

class GameSlotsService;

class WardrobeSlotsService : public EngineService, public IStatefulService {
public:
    static constexpr int kWornSlot = -1;
    static constexpr int kBackupSlot = -2;
    static constexpr int GameSlotKey(int gameSlotId) { return -100 - gameSlotId; }

    // Set type short name -> set asset name.
    struct SerializableOutfitState {
        std::map<std::string, std::string> Sets;
        bool operator==(const SerializableOutfitState&) const = default;
        NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(SerializableOutfitState, Sets)
    };
    // Character id -> outfit.
    struct SerializableCharactersState {
        std::map<std::string, SerializableOutfitState> Characters;
        bool operator==(const SerializableCharactersState&) const = default;
        NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(SerializableCharactersState, Characters)
    };
    // Wardrobe slot key -> characters.
    struct SerializableSlotsState {
        std::map<int, SerializableCharactersState> Slots;
        bool operator==(const SerializableSlotsState&) const = default;
        NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(SerializableSlotsState, Slots)
    };

    explicit WardrobeSlotsService(GameSlotsService& gameSlots);
    ~WardrobeSlotsService() override;
    WardrobeSlotsService(const WardrobeSlotsService&) = delete;
    WardrobeSlotsService& operator=(const WardrobeSlotsService&) = delete;

    // Raised with the character id.
    Event<const std::string&>& CostumeChangedEvent() { return costumeChanged_; }
    Event<>& CostumesResetEvent() { return costumesReset_; }

    // Story costumes; they change memory only and reach storage with the next settings save.
    void ChangeCostume(const std::string& character, const std::string& type, const std::string& setName);
    void ResetCostume(const std::string& character);
    void ResetCostumes();
    // What the story has dressed each character in.
    const SerializableCharactersState& StoryCostumes() const { return storyState_; }
    std::optional<std::string> TryLoadStoryOutfitSetID(const std::string& character, const std::string& type) const;

    // Wardrobe slots. The writers start a save of the settings store and return it; callers may
    // await it or drop it (a dropped save still runs to its end).
    Task<bool> SaveOutfitSetID(const std::string& type, const std::string& character, int slot, const std::string& id);
    std::optional<std::string> TryLoadOutfitSetID(const std::string& type, const std::string& character, int slot) const;
    // The whole of `toSlot` becomes a copy of `fromSlot` (empty when that has nothing).
    Task<bool> ApplySlotToSlot(int fromSlot, int toSlot);
    // Only the character's outfit in `toSlot` becomes a copy of its outfit in `fromSlot`.
    Task<bool> ApplySlotToSlot(const std::string& character, int fromSlot, int toSlot);

    bool IsBoundTo(StoreKind kind) const override { return kind == StoreKind::Settings; }
    void SaveServiceState(StateStore& store) override;
    void LoadServiceState(const StateStore& store) override;

private:
    Task<> SaveGameSlotAsync(const IReadOnlyGameSlot& slot, GameSlotTransaction& transaction);
    Task<> LoadGameSlotAsync(const IReadOnlyGameSlot& slot);
    static Task<bool> SaveSettingsAsync();

    GameSlotsService& gameSlots_;
    SerializableSlotsState slotsState_;
    SerializableCharactersState storyState_;
    Event<const std::string&> costumeChanged_;
    Event<> costumesReset_;
};

}  // namespace orvane
