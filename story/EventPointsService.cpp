/*
 * Keeps the loaded point storage and the record of visited points, and raises events when either
 * changes. VisitPoint needs a storage that has the point. Visited names live in a list, which is
 * saved, and in a set for lookups, so both must change together.
 */
#include "story/EventPointsService.h"

#include <stdexcept>

namespace orvane {

void EventPointsService::LoadPointsStorage(std::shared_ptr<EventPointsStorage> storage) {
    storage_ = std::move(storage);
    // Held locally: a handler may install yet another storage.
    auto loaded = storage_;
    // A null storage is accepted and raises nothing; VisitPoint then throws for any name.
    if (loaded) storageLoaded_.Raise(*loaded);
}

void EventPointsService::VisitPoint(std::string_view name) {
    std::shared_ptr<EventPoint> point = storage_ ? storage_->TryGetPoint(name) : nullptr;
    // Thrown before anything is recorded.
    if (!point) throw std::runtime_error(std::string(name) + " point not found");
    if (!IsPointVisited(name)) {
        // Recorded before the event, so a handler that asks IsPointVisited already gets true.
        visited_.emplace_back(name);
        visitedSet_.emplace(name);
        visitedFirstTime_.Raise(*point);
    } else {
        visitedAgain_.Raise(*point);
    }
}

bool EventPointsService::IsPointVisited(std::string_view name) const {
    return visitedSet_.find(name) != visitedSet_.end();
}

void EventPointsService::SaveServiceState(StateStore& store) {
    store.SetRecord(GlobalState{visited_});
}

void EventPointsService::LoadServiceState(const StateStore& store) {
    auto state = store.TryGetRecord<GlobalState>();
    // Without a saved record the current visits stay.
    if (!state) return;
    visited_ = std::move(state->VisitedPointNames);
    visitedSet_ = {visited_.begin(), visited_.end()};
}

}  // namespace orvane
