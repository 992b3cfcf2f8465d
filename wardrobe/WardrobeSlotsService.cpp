/*
 * Holds two records in memory, the wardrobe slots and the story costumes in force, and moves
 * outfits between them by copying. The constructor hooks two steps into the game-slot service:
 * saving stages a snapshot of the story costumes, loading puts a stored snapshot back in force.
 * Slot writers change their record and then start a settings save, while the costume commands
 * change memory and raise an event. Both records go to and come from the settings store together.
 */
#include "wardrobe/WardrobeSlotsService.h"

#include "core/GameSlotsService.h"
#include "platform/vn/Engine.h"
#include "platform/vn/StateManager.h"

namespace orvane {

namespace {

// Together with `this` these names identify the steps; the destructor must pass the same pairs to
// take them out.
constexpr const char* kSaveStep = "SaveGameSlot";
constexpr const char* kLoadStep = "LoadGameSlot";

}  // namespace

WardrobeSlotsService::WardrobeSlotsService(GameSlotsService& gameSlots) : gameSlots_(gameSlots) {
    gameSlots_.AddSaveSlotTask({this, kSaveStep}, [this](const IReadOnlyGameSlot& slot, GameSlotTransaction& transaction) {
        return SaveGameSlotAsync(slot, transaction);
    });
    // The 0 is passed again on removal, so the two calls have to change together.
    gameSlots_.AddLoadSlotTask({this, kLoadStep}, [this](const IReadOnlyGameSlot& slot) { return LoadGameSlotAsync(slot); }, 0);
}

// The steps stay registered for the service's whole life; the game-slot service outlives it (the
// engine drops services latest first), so they are taken out only here, not to dangle.
WardrobeSlotsService::~WardrobeSlotsService() {
    gameSlots_.RemoveSaveSlotTask({this, kSaveStep});
    gameSlots_.RemoveLoadSlotTask({this, kLoadStep}, 0);
}

// ---- Story costumes ----

void WardrobeSlotsService::ChangeCostume(const std::string& character, const std::string& type,
                                         const std::string& setName) {
    // Missing character and type entries are created here. The set is stored before the event is
    // raised, so a handler that looks it up gets the new one.
    storyState_.Characters[character].Sets[type] = setName;
    costumeChanged_.Raise(character);
}

void WardrobeSlotsService::ResetCostume(const std::string& character) {
    auto found = storyState_.Characters.find(character);
    // The character's entry stays, with no sets in it; a lookup treats that like no entry. The
    // event follows even when there was nothing to clear.
    if (found != storyState_.Characters.end()) found->second.Sets.clear();
    costumeChanged_.Raise(character);
}

void WardrobeSlotsService::ResetCostumes() {
    storyState_.Characters.clear();
    // Listeners to single characters hear nothing of this and need the reset event as well.
    costumesReset_.Raise();
}

std::optional<std::string> WardrobeSlotsService::TryLoadStoryOutfitSetID(const std::string& character,
                                                                         const std::string& type) const {
    if (type.empty()) return std::nullopt;
    auto outfit = storyState_.Characters.find(character);
    if (outfit == storyState_.Characters.end()) return std::nullopt;
    auto set = outfit->second.Sets.find(type);
    if (set == outfit->second.Sets.end()) return std::nullopt;
    return set->second;
}

// ---- Wardrobe slots ----

Task<bool> WardrobeSlotsService::SaveOutfitSetID(const std::string& type, const std::string& character, int slot,
                                                 const std::string& id) {
    // The new set can be read from memory at once; the returned task covers only the write to
    // storage.
    slotsState_.Slots[slot].Characters[character].Sets[type] = id;
    return SaveSettingsAsync();
}

std::optional<std::string> WardrobeSlotsService::TryLoadOutfitSetID(const std::string& type,
                                                                    const std::string& character, int slot) const {
    // Looks up with find at each level, since indexing would add empty entries that the next save
    // would store.
    auto characters = slotsState_.Slots.find(slot);
    if (characters == slotsState_.Slots.end()) return std::nullopt;
    auto outfit = characters->second.Characters.find(character);
    if (outfit == characters->second.Characters.end()) return std::nullopt;
    auto set = outfit->second.Sets.find(type);
    if (set == outfit->second.Sets.end()) return std::nullopt;
    return set->second;
}

Task<bool> WardrobeSlotsService::ApplySlotToSlot(int fromSlot, int toSlot) {
    auto from = slotsState_.Slots.find(fromSlot);
    // A copy first: `from` and the slot written may be the same map entry.
    SerializableCharactersState copy = from != slotsState_.Slots.end() ? from->second : SerializableCharactersState{};
    // Replaces the slot as a whole: characters that only the target had are gone, and an unknown
    // source such as -5 leaves it empty.
    slotsState_.Slots[toSlot] = std::move(copy);
    return SaveSettingsAsync();
}

Task<bool> WardrobeSlotsService::ApplySlotToSlot(const std::string& character, int fromSlot, int toSlot) {
    SerializableOutfitState copy;
    auto from = slotsState_.Slots.find(fromSlot);
    if (from != slotsState_.Slots.end()) {
        auto outfit = from->second.Characters.find(character);
        if (outfit != from->second.Characters.end()) copy = outfit->second;
    }
    // With no outfit in the source, the copy is still empty and replaces the character's old
    // outfit. The slot's other characters are untouched.
    slotsState_.Slots[toSlot].Characters[character] = std::move(copy);
    return SaveSettingsAsync();
}

Task<bool> WardrobeSlotsService::SaveSettingsAsync() { return Engine::GetService<StateManager>().SaveSettingsAsync(); }

// ---- Game-slot steps ----

Task<> WardrobeSlotsService::SaveGameSlotAsync(const IReadOnlyGameSlot& slot, GameSlotTransaction& transaction) {
    // The costumes as they are now; they join the slot store only when the whole slot is saved.
    transaction.OnCommit([this, key = GameSlotKey(slot.ID()), copy = storyState_]() { slotsState_.Slots[key] = copy; });
    co_return;
}

// Replaces the story costumes as a whole, so changes made since the last save are dropped: with
// Gala stored and Rain in force, Gala returns. Neither costume event is raised here.
Task<> WardrobeSlotsService::LoadGameSlotAsync(const IReadOnlyGameSlot& slot) {
    auto saved = slotsState_.Slots.find(GameSlotKey(slot.ID()));
    storyState_ = saved != slotsState_.Slots.end() ? saved->second : SerializableCharactersState{};
    co_return;
}

// ---- State ----

void WardrobeSlotsService::SaveServiceState(StateStore& store) {
    store.SetRecord(slotsState_);
    store.SetRecord(storyState_);
}

void WardrobeSlotsService::LoadServiceState(const StateStore& store) {
    // Records are fetched by type alone, so the two state types must stay distinct. A store
    // without a record gives an empty state, and nothing held before the load remains.
    slotsState_ = store.GetRecordOrDefault<SerializableSlotsState>();
    storyState_ = store.GetRecordOrDefault<SerializableCharactersState>();
}

}  // namespace orvane
