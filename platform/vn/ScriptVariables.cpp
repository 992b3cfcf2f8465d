/*
 * Holds script variables in two maps, global and game, where the name alone decides which map an
 * entry lives in. Changes go through Set, Remove, Clear and Load, and each updates its map before
 * raising the changed event, so the event describes a state that is already in place. Reads go
 * through Find. Saving writes one map as a JSON object, and Load builds a complete new map before
 * it touches the old one.
 */
#include "platform/vn/ScriptVariables.h"

#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"

namespace orvane {

// "g_" alone is long enough to count as global; "g" and "gold" are not.
bool ScriptVariables::IsGlobal(std::string_view name) {
    return name.size() >= 2 && (name[0] == 'g' || name[0] == 'G') && name[1] == '_';
}

void ScriptVariables::Set(std::string_view name, ScriptValue value) {
    if (name.empty()) {
        Log::Error("A script variable needs a name");
        return;
    }
    Map& part = PartOf(name);
    auto found = part.find(name);
    if (found == part.end()) {
        part.emplace(std::string(name), std::move(value));
    } else if (found->second == value) {
        return;
    } else {
        found->second = std::move(value);
    }
    changed_.Raise(std::string(name));
}

bool ScriptVariables::Remove(std::string_view name) {
    Map& part = PartOf(name);
    auto found = part.find(name);
    if (found == part.end()) return false;
    // The name is copied out before the erase, which destroys the key it comes from; `name` itself
    // may be a view of that key.
    std::string removed = found->first;
    part.erase(found);
    changed_.Raise(removed);
    return true;
}

bool ScriptVariables::Exists(std::string_view name) const { return Find(name) != nullptr; }

const ScriptValue& ScriptVariables::Get(std::string_view name) const {
    const ScriptValue* value = Find(name);
    if (!value) throw std::out_of_range("Script variable '" + std::string(name) + "' is not set");
    return *value;
}

std::optional<ScriptValue> ScriptVariables::TryGet(std::string_view name) const {
    const ScriptValue* value = Find(name);
    if (!value) return std::nullopt;
    return *value;
}

const ScriptValue* ScriptVariables::Find(std::string_view name) const {
    const Map& part = PartOf(name);
    auto found = part.find(name);
    return found == part.end() ? nullptr : &found->second;
}

int ScriptVariables::GetInt(std::string_view name) const {
    const ScriptValue* value = Find(name);
    // No conversion is tried: a float 5.0 reads as 0 here, although ToInt would give 5.
    return value && value->IsInt() ? std::get<int>(value->Variant()) : 0;
}

double ScriptVariables::GetFloat(std::string_view name) const {
    const ScriptValue* value = Find(name);
    // The number test keeps ToFloat from parsing a text, so int 3 reads as 3.0 but the text "3" as
    // 0.0.
    return value && value->IsNumber() ? value->ToFloat() : 0.0;
}

bool ScriptVariables::GetBool(std::string_view name) const {
    const ScriptValue* value = Find(name);
    return value && value->IsBool() ? std::get<bool>(value->Variant()) : false;
}

std::string ScriptVariables::GetText(std::string_view name) const {
    const ScriptValue* value = Find(name);
    return value ? value->ToText() : std::string();
}

void ScriptVariables::ResetLocal() { Clear(local_); }

void ScriptVariables::ResetAll() {
    // The events for the global names are raised while the game's variables are still in place.
    Clear(global_);
    Clear(local_);
}

void ScriptVariables::Clear(Map& part) {
    Map removed;
    // The part is emptied before the first event, and the loop runs over the detached map, so a
    // listener that sets variables does not disturb it.
    removed.swap(part);
    for (const auto& [name, value] : removed) changed_.Raise(name);
}

nlohmann::json ScriptVariables::SaveGlobal() const {
    // Starting from an object makes an empty part save as {}; a null would be refused by Load.
    nlohmann::json record = nlohmann::json::object();
    for (const auto& [name, value] : global_) record[name] = value.ToJson();
    return record;
}

nlohmann::json ScriptVariables::SaveLocal() const {
    nlohmann::json record = nlohmann::json::object();
    for (const auto& [name, value] : local_) record[name] = value.ToJson();
    return record;
}

void ScriptVariables::LoadGlobal(const nlohmann::json& record) { Load(global_, true, record); }

void ScriptVariables::LoadLocal(const nlohmann::json& record) { Load(local_, false, record); }

void ScriptVariables::Load(Map& part, bool global, const nlohmann::json& record) {
    const char* kind = global ? "global" : "game";
    if (!record.is_object()) {
        Log::Warning(std::string("The ") + kind + " script variables record is not an object");
        return;
    }
    Map loaded;
    for (const auto& [name, json] : record.items()) {
        // A "g_" name in a game record, or any other name in the global one, would land in a map
        // where PartOf never looks for it.
        if (name.empty() || IsGlobal(name) != global) {
            Log::Warning("Script variable '" + name + "' is not a " + kind + " variable; skipped");
            continue;
        }
        std::optional<ScriptValue> value = ScriptValue::FromJson(json);
        if (!value) {
            Log::Warning("Script variable '" + name + "' holds no script value; skipped");
            continue;
        }
        loaded.emplace(name, std::move(*value));
    }

    // The differences have to be gathered before the swap. With a=1, b=2 held and b=2, c=3 loaded,
    // the list is a (gone) and c (new); b is unchanged and stays silent.
    std::vector<std::string> changed;
    for (const auto& [name, value] : part) {
        auto other = loaded.find(name);
        if (other == loaded.end() || !(other->second == value)) changed.push_back(name);
    }
    for (const auto& [name, value] : loaded) {
        if (!part.contains(name)) changed.push_back(name);
    }
    part.swap(loaded);
    for (const auto& name : changed) changed_.Raise(name);
}

}  // namespace orvane
