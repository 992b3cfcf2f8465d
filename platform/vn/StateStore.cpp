/*
 * Keeps JSON records in one ordered map under the pair of type name and instance key; the header's
 * templates reach it through the JSON methods here. Saving turns the flat map into nested objects,
 * and loading replaces the map with what such nested objects hold.
 */
#include "platform/vn/StateStore.h"

#include "platform/engine/Log.h"

namespace orvane {

std::string_view ToString(StoreKind kind) {
    switch (kind) {
        case StoreKind::Global: return "global";
        case StoreKind::Settings: return "settings";
        case StoreKind::Game: return "game";
    }
    return "unknown";
}

void StateStore::SetRecordJson(std::string_view type, std::string_view key, nlohmann::json record) {
    records_.insert_or_assign({std::string(type), std::string(key)}, std::move(record));
}

const nlohmann::json* StateStore::FindRecordJson(std::string_view type, std::string_view key) const {
    auto found = records_.find(std::pair<std::string, std::string>(type, key));
    return found == records_.end() ? nullptr : &found->second;
}

bool StateStore::RemoveRecordJson(std::string_view type, std::string_view key) {
    return records_.erase(std::pair<std::string, std::string>(type, key)) > 0;
}

nlohmann::json StateStore::ToJson() const {
    nlohmann::json records = nlohmann::json::object();
    // Indexing a missing type creates its object, so records (A, x) and (A, y) become two members
    // under a single A.
    for (auto& [id, record] : records_) records[id.first][id.second] = record;
    return {{"records", std::move(records)}};
}

void StateStore::LoadJson(const nlohmann::json& json) {
    // Cleared before the shape is checked, so a malformed value leaves nothing of the previous
    // state behind.
    records_.clear();
    const auto records = json.is_object() ? json.find("records") : json.end();
    if (!json.is_object() || records == json.end() || !records->is_object()) {
        Log::Error("The " + std::string(ToString(kind_)) + " state has no records object; it starts empty");
        return;
    }
    for (auto& [type, byKey] : records->items()) {
        // A malformed type costs only its own records; the loop goes on with the next type.
        if (!byKey.is_object()) {
            Log::Warning("Skipped the " + std::string(ToString(kind_)) + " state records of " + type + ": not an object");
            continue;
        }
        for (auto& [key, record] : byKey.items()) records_.insert_or_assign({type, key}, record);
    }
}

void StateStore::ReportUnreadable(const std::string& type, std::string_view key, const std::string& reason) {
    std::string id = key.empty() ? type : type + " (" + std::string(key) + ")";
    Log::Error("Failed to read the state record " + id + ": " + reason);
}

}  // namespace orvane
