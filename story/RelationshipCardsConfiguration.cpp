/*
 * Reads the relationship characters from JSON, keeping their order and dropping unusable entries
 * one by one, so that a bad entry does not cost the others. Text turns missing or mistyped fields
 * into empty strings, and ReadType decides whether the type is acceptable.
 */
#include "story/RelationshipCardsConfiguration.h"

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"

namespace orvane {

namespace {

std::string Text(const nlohmann::json& entry, const char* key) {
    auto found = entry.find(key);
    return found != entry.end() && found->is_string() ? found->get<std::string>() : std::string();
}

bool ReadType(const nlohmann::json& entry, RelationshipType& type) {
    auto found = entry.find("RelationshipType");
    // An absent type leaves the caller's default in place. A present one that is not a string
    // becomes an empty name and is refused below.
    if (found == entry.end()) return true;
    const std::string name = found->is_string() ? found->get<std::string>() : std::string();
    if (name == "Both") type = RelationshipType::Both;
    else if (name == "Friend") type = RelationshipType::Friend;
    else if (name == "Romantic") type = RelationshipType::Romantic;
    else return false;
    return true;
}

}  // namespace

void from_json(const nlohmann::json& json, RelationshipCardsConfiguration& configuration) {
    auto characters = json.find("Characters");
    if (characters == json.end() || !characters->is_array()) return;
    for (const auto& entry : *characters) {
        CharacterParameterInfo info;
        if (entry.is_object()) {
            info.CharacterID = Text(entry, "CharacterID");
            info.Portrait = Text(entry, "Portrait");
        }
        // The ID test comes first: an entry that is not an object still has an empty ID here and
        // is dropped before ReadType looks into it. A missing portrait is no reason to skip.
        if (info.CharacterID.empty() || !ReadType(entry, info.Type)) {
            Log::Warning("RelationshipCardsConfiguration: skipped the entry " + entry.dump());
            continue;
        }
        configuration.Characters.push_back(std::move(info));
    }
}

}  // namespace orvane
