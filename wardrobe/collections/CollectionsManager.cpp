/*
 * Loads stamps from content and keeps their states, both under an id joined from chapter and type.
 * Setting a state or resetting them all changes the map first and then starts a global save that
 * is not awaited. In the store the states are plain integers, checked one by one when read back.
 */
#include "wardrobe/collections/CollectionsManager.h"

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/vn/Engine.h"
#include "platform/vn/StateManager.h"

namespace orvane {

std::string CollectionsManager::GetItemID(std::string_view chapterID, CollectionItemType type) {
    return std::string(chapterID) + std::string(ToString(type));
}

CollectionItemState CollectionsManager::GetItemState(std::string_view chapterID, CollectionItemType type) {
    // Asking for an unknown stamp adds it as Lock, so this read can change what the next save
    // writes. An existing state is left alone.
    auto [entry, inserted] = collectionState_.Entries.try_emplace(GetItemID(chapterID, type), CollectionItemState::Lock);
    return entry->second;
}

void CollectionsManager::SetItemState(const CollectionItem& item, CollectionItemState state) {
    // The key is the item's name, which must equal its id, such as "CH1VIP"; under another name
    // GetItemState would not find the state. It is stored before the event, so handlers already
    // read Unlock.
    collectionState_.Entries[item.Name] = state;
    if (state == CollectionItemState::Unlock) itemUnlocked_.Raise(item);
    SaveGlobalState();
}

Task<std::shared_ptr<CollectionItem>> CollectionsManager::GetItemAsync(std::string chapterID, CollectionItemType type,
                                                                       CancellationToken) {
    const std::string id = GetItemID(chapterID, type);
    auto item = Resources::Load<CollectionItem>(std::string(DefaultPathPrefix) + "/" + id);
    if (!item) {
        Log::Error("Failed to get item with path " + id);
        co_return nullptr;
    }
    // The JSON carries no name, and SetItemState needs it as its key.
    item->Name = id;
    co_return std::make_shared<CollectionItem>(std::move(*item));
}

void CollectionsManager::ResetAllCollections() {
    collectionState_ = {};
    SaveGlobalState();
}

void CollectionsManager::SaveGlobalState() {
    // Without a state manager the change stays in memory only.
    if (auto* state = Engine::TryGetService<StateManager>()) state->SaveGlobalAsync().Forget();
}

void CollectionsManager::SaveServiceState(StateStore& store) { store.SetRecord(GlobalState{collectionState_}); }

void CollectionsManager::LoadServiceState(const StateStore& store) {
    // A store without the record leaves the present states as they are.
    if (auto stored = store.TryGetRecord<GlobalState>()) collectionState_ = std::move(stored->CollectionState);
}

void to_json(nlohmann::json& json, const CollectionsManager::SerializableCollectionState& state) {
    json = nlohmann::json::object();
    for (const auto& [id, value] : state.Entries) json[id] = static_cast<int>(value);
}

void from_json(const nlohmann::json& json, CollectionsManager::SerializableCollectionState& state) {
    state.Entries.clear();
    if (!json.is_object()) return;
    for (const auto& [id, value] : json.items()) {
        // The type is tested first because get<int> throws on a string. A 3 or a "1" is skipped
        // with a warning, and the other stamps still load.
        if (!value.is_number_integer() || value.get<int>() < 0 || value.get<int>() > 2) {
            Log::Warning("Stamp " + id + " has no state; it reads Lock");
            continue;
        }
        state.Entries[id] = static_cast<CollectionItemState>(value.get<int>());
    }
}

void to_json(nlohmann::json& json, const CollectionsManager::GlobalState& state) {
    json = {{"CollectionState", state.CollectionState}};
}

void from_json(const nlohmann::json& json, CollectionsManager::GlobalState& state) {
    state.CollectionState = json.value("CollectionState", CollectionsManager::SerializableCollectionState{});
}

}  // namespace orvane
