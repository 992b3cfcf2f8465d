#pragma once
// The event points of the story and the names of every point ever visited. The visited list is
// the installation's: it is not per game slot and never shrinks.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/tasks/Event.h"
#include "platform/vn/EngineService.h"
#include "platform/vn/IStatefulService.h"
#include "story/EventPoint.h"
#include "story/EventPointsStorage.h"

namespace orvane {

class EventPointsService final : public EngineService, public IStatefulService {
public:
    struct GlobalState {
        std::vector<std::string> VisitedPointNames;
        NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(GlobalState, VisitedPointNames)
    };

    // Null until start-up installs the points.
    const std::shared_ptr<EventPointsStorage>& Storage() const { return storage_; }
    void SetStorage(std::shared_ptr<EventPointsStorage> storage) { storage_ = std::move(storage); }
    void LoadPointsStorage(std::shared_ptr<EventPointsStorage> storage);

    const std::vector<std::string>& VisitedPointsNames() const { return visited_; }
    // Throws std::runtime_error(name + " point not found") for an unknown name, changing nothing.
    // Raises the first-time event the first time the name is passed, the visited event after.
    void VisitPoint(std::string_view name);
    // Case-sensitive.
    bool IsPointVisited(std::string_view name) const;

    Event<const EventPointsStorage&>& StorageLoadedEvent() { return storageLoaded_; }
    Event<const EventPoint&>& VisitedPointFirstTimeEvent() { return visitedFirstTime_; }
    Event<const EventPoint&>& VisitedPointEvent() { return visitedAgain_; }

    bool IsBoundTo(StoreKind kind) const override { return kind == StoreKind::Global; }
    void SaveServiceState(StateStore& store) override;
    void LoadServiceState(const StateStore& store) override;

private:
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };

    std::vector<std::string> visited_;
    // The same names, for lookups that do not walk the whole list.
    std::unordered_set<std::string, NameHash, std::equal_to<>> visitedSet_;
    std::shared_ptr<EventPointsStorage> storage_;
    Event<const EventPointsStorage&> storageLoaded_;
    Event<const EventPoint&> visitedFirstTime_;
    Event<const EventPoint&> visitedAgain_;
};

}  // namespace orvane
