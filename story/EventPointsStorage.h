#pragma once
// The event points by lower-case name, in the order they were added.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "story/EventPoint.h"

namespace orvane {

class EventPointsStorage {
public:
    EventPointsStorage() = default;
    explicit EventPointsStorage(const std::vector<std::shared_ptr<EventPoint>>& points);

    // Lower-cases each point's Name in place and keys it by that name; the first point of a name
    // wins and a later one is skipped with a warning. A point without a name is skipped too.
    void AddPoints(const std::vector<std::shared_ptr<EventPoint>>& points);

    // Exact key lookup: the name is not lower-cased, so only a lower-case name can match.
    bool Contains(std::string_view name) const;
    // Looks up the lower-cased name; null when absent.
    std::shared_ptr<EventPoint> TryGetPoint(std::string_view name) const;

    std::vector<std::string> GetAllPointNames() const;
    // In insertion order.
    const std::vector<std::shared_ptr<EventPoint>>& Points() const { return ordered_; }
    size_t Size() const { return ordered_.size(); }
    void Clear();

private:
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };

    std::unordered_map<std::string, std::shared_ptr<EventPoint>, NameHash, std::equal_to<>> byName_;
    std::vector<std::shared_ptr<EventPoint>> ordered_;
};

}  // namespace orvane
