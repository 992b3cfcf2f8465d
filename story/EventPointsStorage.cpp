/*
 * Keeps the shared points in two containers at once, a map by lower-cased name for lookups and a
 * vector for their order. AddPoints fills both and Clear empties both.
 */
#include "story/EventPointsStorage.h"

#include "platform/engine/Log.h"

namespace orvane {

EventPointsStorage::EventPointsStorage(const std::vector<std::shared_ptr<EventPoint>>& points) {
    AddPoints(points);
}

void EventPointsStorage::AddPoints(const std::vector<std::shared_ptr<EventPoint>>& points) {
    for (const auto& point : points) {
        if (!point) continue;
        // The point is shared, so the caller's object changes too, even when it is rejected below.
        point->Name = PointKey(point->Name);
        if (point->Name.empty()) {
            Log::Warning("Storage skipped a point without a name");
            continue;
        }
        // Compared after lowering: "Intro" and then "intro" keeps only the first. Skipping before
        // both inserts keeps the map and the list in step.
        if (byName_.contains(point->Name)) {
            Log::Warning("Storage already contains point with name \"" + point->Name + "\"");
            continue;
        }
        byName_.emplace(point->Name, point);
        ordered_.push_back(point);
    }
}

bool EventPointsStorage::Contains(std::string_view name) const {
    return byName_.find(name) != byName_.end();
}

std::shared_ptr<EventPoint> EventPointsStorage::TryGetPoint(std::string_view name) const {
    auto it = byName_.find(PointKey(name));
    return it == byName_.end() ? nullptr : it->second;
}

std::vector<std::string> EventPointsStorage::GetAllPointNames() const {
    std::vector<std::string> names;
    names.reserve(ordered_.size());
    for (const auto& point : ordered_) names.push_back(point->Name);
    return names;
}

void EventPointsStorage::Clear() {
    byName_.clear();
    ordered_.clear();
}

}  // namespace orvane
