#pragma once
// Lenient reads of saved actor fields: a field that is missing or of another type gives the
// fallback, so an older or hand-edited save still loads.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/engine/Vector2.h"
#include "platform/ui/Color.h"

namespace orvane {

class JsonRead {
public:
    static std::string String(const nlohmann::json& object, std::string_view key, std::string fallback = {});
    static bool Bool(const nlohmann::json& object, std::string_view key, bool fallback);
    static float Float(const nlohmann::json& object, std::string_view key, float fallback);
    static int Int(const nlohmann::json& object, std::string_view key, int fallback);
    static Vector2 Position(const nlohmann::json& object, std::string_view key, Vector2 fallback);
    // A colour saved as hex text "RRGGBBAA".
    static Color HexColor(const nlohmann::json& object, std::string_view key, Color fallback);
    // The field when it is an array or an object; null otherwise.
    static const nlohmann::json* Array(const nlohmann::json& object, std::string_view key);
    static const nlohmann::json* Object(const nlohmann::json& object, std::string_view key);

    static nlohmann::json FromPosition(Vector2 position) { return {{"x", position.x}, {"y", position.y}}; }
};

}  // namespace orvane
