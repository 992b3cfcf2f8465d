/*
 * Converts the story-path records to and from JSON, nested as the records are: slots hold path
 * states, and a state holds its path, history and base. A single unusable base entry or slot key
 * is skipped with a warning, while a record of the wrong overall shape throws.
 */
#include "story/PathHistoryRecords.h"

#include <charconv>
#include <stdexcept>

#include "platform/engine/Log.h"

namespace orvane {

void to_json(nlohmann::json& json, const SerializablePathHistoryV2& history) {
    // Starting from an object makes an empty history {} and not null, which the reader would
    // reject.
    json = nlohmann::json::object();
    for (const auto& [name, list] : history.Entries) json[name] = list;
}

void from_json(const nlohmann::json& json, SerializablePathHistoryV2& history) {
    history.Entries = json.get<std::map<std::string, PathList>>();
}

void to_json(nlohmann::json& json, const PathState& state) {
    json = {{"Path", state.Path}, {"History", state.History}};
    if (!state.Base) return;
    nlohmann::json base = nlohmann::json::object();
    for (const auto& [name, value] : *state.Base) base[name] = value.ToJson();
    json["Base"] = std::move(base);
}

void from_json(const nlohmann::json& json, PathState& state) {
    // Reading into a local leaves the caller's state unchanged when something throws halfway.
    PathState read;
    read.Path = json.value("Path", read.Path);
    read.History = json.value("History", read.History);
    if (auto base = json.find("Base"); base != json.end()) {
        if (!base->is_object()) throw std::invalid_argument("the base of the path is not an object");
        // Done before the loop so that an empty object gives a known, empty base, which differs
        // from having no base at all.
        read.Base.emplace();
        for (const auto& [name, stored] : base->items()) {
            auto value = ScriptValue::FromJson(stored);
            if (!value) {
                Log::Warning("Skipped the base of variable \"" + name + "\": it holds no script value");
                continue;
            }
            read.Base->emplace(name, std::move(*value));
        }
    }
    state = std::move(read);
}

void to_json(nlohmann::json& json, const SerializableSlotsPath& slots) {
    json = nlohmann::json::object();
    for (const auto& [id, state] : slots.Entries) json[std::to_string(id)] = state;
}

void from_json(const nlohmann::json& json, SerializableSlotsPath& slots) {
    if (!json.is_object()) throw std::invalid_argument("the slot path states are not an object");
    slots.Entries.clear();
    for (const auto& [key, value] : json.items()) {
        int id = 0;
        auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), id);
        // The whole key has to be a number: "12" passes, "12a" stops early, and "", " 3" or a
        // value too large for int gives an error.
        if (error != std::errc() || end != key.data() + key.size()) {
            Log::Warning("Skipped the path state of slot \"" + key + "\": the key is not a slot ID");
            continue;
        }
        // Keys such as "07" and "7" both mean slot 7, and the one read later replaces the other. A
        // state that does not read throws and ends the whole read.
        slots.Entries[id] = value.get<PathState>();
    }
}

void to_json(nlohmann::json& json, const SerializablePathHistory& history) {
    json = history.Entries;
}

void from_json(const nlohmann::json& json, SerializablePathHistory& history) {
    history.Entries = json.get<std::map<std::string, std::string>>();
}

}  // namespace orvane
