#pragma once
// The state of every collection stamp, for the whole installation (global state store). A stamp
// never stored reads Lock (and is stored so from then on). Setting a state starts a global save;
// reaching Unlock raises ItemUnlockedEvent, also when the stamp was Unlock already.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/tasks/CancellationToken.h"
#include "platform/tasks/Event.h"
#include "platform/tasks/Task.h"
#include "platform/vn/EngineService.h"
#include "platform/vn/IStatefulService.h"
#include "wardrobe/collections/CollectionItem.h"

namespace orvane {

class CollectionsManager final : public EngineService, public IStatefulService {
public:
    static constexpr const char* DefaultPathPrefix = "Collections";

    struct SerializableCollectionState {
        std::map<std::string, CollectionItemState> Entries;
        bool operator==(const SerializableCollectionState&) const = default;
    };
    struct GlobalState {
        SerializableCollectionState CollectionState;
    };

    Event<const CollectionItem&>& ItemUnlockedEvent() { return itemUnlocked_; }

    static std::string GetItemID(std::string_view chapterID, CollectionItemType type);
    CollectionItemState GetItemState(std::string_view chapterID, CollectionItemType type);
    void SetItemState(const CollectionItem& item, CollectionItemState state);
    // The stamp asset; null (with the error "Failed to get item with path <id>") when there is none.
    Task<std::shared_ptr<CollectionItem>> GetItemAsync(std::string chapterID, CollectionItemType type,
                                                       CancellationToken token = {});
    // Every stamp reads Lock again (developer tools); starts a global save.
    void ResetAllCollections();

    const SerializableCollectionState& CollectionState() const { return collectionState_; }

    bool IsBoundTo(StoreKind kind) const override { return kind == StoreKind::Global; }
    void SaveServiceState(StateStore& store) override;
    void LoadServiceState(const StateStore& store) override;

private:
    static void SaveGlobalState();

    Event<const CollectionItem&> itemUnlocked_;
    SerializableCollectionState collectionState_;
};

// {"CH1Normal": 2}; an entry that is no state is dropped with a warning.
void to_json(nlohmann::json& json, const CollectionsManager::SerializableCollectionState& state);
void from_json(const nlohmann::json& json, CollectionsManager::SerializableCollectionState& state);
void to_json(nlohmann::json& json, const CollectionsManager::GlobalState& state);
void from_json(const nlohmann::json& json, CollectionsManager::GlobalState& state);

}  // namespace orvane
