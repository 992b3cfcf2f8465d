/*
 * Converts a game save to and from a single JSON object and gives access to its contents. FromJson
 * checks the outer shape and returns either a complete save or nothing; what is inside the game
 * state and the parts is left to whoever reads them.
 */
#include "platform/vn/GameSave.h"

#include "platform/engine/Base64.h"

namespace orvane {

// Builds a new store on each call, so records changed in the result do not reach the save.
StateStore GameSave::GameStore() const {
    StateStore store(StoreKind::Game);
    store.LoadJson(gameState);
    return store;
}

// The pointer leads into `parts` and lasts until that entry is erased or the save is destroyed.
const nlohmann::json* GameSave::FindPart(const std::string& name) const {
    auto found = parts.find(name);
    return found == parts.end() ? nullptr : &found->second;
}

nlohmann::json GameSave::ToJson() const {
    // `parts` starts as an empty object so that a save without parts does not write null, which
    // FromJson would refuse.
    nlohmann::json json = {{"version", kVersion}, {"gameState", gameState}, {"parts", nlohmann::json::object()}};
    for (auto& [name, part] : parts) json["parts"][name] = part;
    if (HasThumbnail()) json["thumbnail"] = Base64::Encode(thumbnail);
    return json;
}

std::optional<GameSave> GameSave::FromJson(const nlohmann::json& json, std::string* error) {
    // Lets each check report and leave in one statement; without an `error` to write to, the
    // reason is dropped.
    auto fail = [&](std::string reason) -> std::optional<GameSave> {
        if (error) *error = std::move(reason);
        return std::nullopt;
    };
    if (!json.is_object()) return fail("not an object");
    GameSave save;
    auto state = json.find("gameState");
    if (state == json.end() || !state->is_object()) return fail("no game state");
    save.gameState = *state;
    auto parts = json.find("parts");
    // Missing parts or a missing thumbnail are accepted and stay empty; one that is present but
    // malformed fails the whole save.
    if (parts != json.end()) {
        if (!parts->is_object()) return fail("the parts are not an object");
        for (auto& [name, part] : parts->items()) save.parts.emplace(name, part);
    }
    auto thumbnail = json.find("thumbnail");
    if (thumbnail != json.end()) {
        auto bytes = thumbnail->is_string() ? Base64::Decode(thumbnail->get<std::string>()) : std::nullopt;
        if (!bytes) return fail("the thumbnail is not Base64");
        save.thumbnail = std::move(*bytes);
    }
    return save;
}

}  // namespace orvane
