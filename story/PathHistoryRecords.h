#pragma once
// The stored forms of the story path: named copies (the history), the path state (the path, its
// history and the variables its replay starts from), one path state per game slot, and the legacy
// record that joined each copy's names with "|".
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/vn/ScriptValue.h"

namespace orvane {

struct PathList {
    std::vector<std::string> Path;
    bool operator==(const PathList&) const = default;
    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(PathList, Path)
};

// Save name to its copy of the path; stored as a JSON object.
struct SerializablePathHistoryV2 {
    std::map<std::string, PathList> Entries;
    bool operator==(const SerializablePathHistoryV2&) const = default;
};
void to_json(nlohmann::json& json, const SerializablePathHistoryV2& history);
void from_json(const nlohmann::json& json, SerializablePathHistoryV2& history);

// The story variables a replay of the path starts from, by name; a story variable without an
// entry starts absent. Stored as a JSON object of script values with their types kept.
using VariableBase = std::map<std::string, ScriptValue>;

struct PathState {
    std::vector<std::string> Path;
    SerializablePathHistoryV2 History;
    // Absent in a record written before the base was kept: such a path is replayed from the
    // counted variables at 0 and the others as they are.
    std::optional<VariableBase> Base = std::nullopt;
    bool operator==(const PathState&) const = default;
};
// "Base" is written only when known; a missing field keeps its default. A base entry that holds
// no script value is skipped with a warning.
void to_json(nlohmann::json& json, const PathState& state);
void from_json(const nlohmann::json& json, PathState& state);

// Game-slot ID to the slot's path state; stored as a JSON object keyed by the ID's digits.
// A key that is not an integer is skipped with a warning, keeping the other slots.
struct SerializableSlotsPath {
    std::map<int, PathState> Entries;
    bool operator==(const SerializableSlotsPath&) const = default;
};
void to_json(nlohmann::json& json, const SerializableSlotsPath& slots);
void from_json(const nlohmann::json& json, SerializableSlotsPath& slots);

// Legacy: save name to the copy's names joined by "|".
struct SerializablePathHistory {
    std::map<std::string, std::string> Entries;
};
void to_json(nlohmann::json& json, const SerializablePathHistory& history);
void from_json(const nlohmann::json& json, SerializablePathHistory& history);

}  // namespace orvane
