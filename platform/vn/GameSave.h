#pragma once
// One named game save: the game store's records, the parts that other modules add (script
// position, actors, printers, pending choices, ...) and an optional thumbnail picture. On disk it
// is one JSON file; the thumbnail's bytes are kept as Base64 in it.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/vn/StateStore.h"

namespace orvane {

struct GameSave {
    static constexpr int kVersion = 1;

    nlohmann::json gameState = nlohmann::json::object();  // StateStore::ToJson of the game store
    std::map<std::string, nlohmann::json> parts;
    std::vector<uint8_t> thumbnail;  // encoded picture bytes; empty when there is none

    bool HasThumbnail() const { return !thumbnail.empty(); }
    // The game store as it was saved.
    StateStore GameStore() const;
    // Null when the save has no such part.
    const nlohmann::json* FindPart(const std::string& name) const;

    nlohmann::json ToJson() const;
    // Nothing when the value is not a game save; `error` then says why.
    static std::optional<GameSave> FromJson(const nlohmann::json& json, std::string* error = nullptr);
};

}  // namespace orvane
