#pragma once
// A named checkpoint of the story with the reward lines it runs when it joins the story path.
// One object per point: the patch, the storage, the events and the services share it.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace orvane {

struct EventPoint {
    std::string Name;
    std::vector<std::string> VariableRewards;
    // Carried with the patch; the game does not read them.
    std::vector<std::string> SingleRewards;
    std::vector<std::string> RepeatRewards;

    bool operator==(const EventPoint&) const = default;
};

// The one lower-casing of point names (storage keys, lookups, the command, the script
// functions). ASCII only, so it does not depend on the device's locale.
std::string PointKey(std::string_view name);

// Fields are matched exactly and others ignored; an absent field keeps its default. Throws
// std::invalid_argument when the value is not an object or a field has the wrong JSON type.
void to_json(nlohmann::json& json, const EventPoint& point);
void from_json(const nlohmann::json& json, EventPoint& point);

}  // namespace orvane
