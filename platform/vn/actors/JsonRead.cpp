/*
 * Reads single fields out of a JSON object without throwing on a wrong type. Each reader finds its
 * field through Field() and checks the type before converting, since the library's get() throws on
 * a mismatch. Array() and Object() return pointers into the JSON they were given, valid only while
 * it lives unchanged.
 */
#include "platform/vn/actors/JsonRead.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cstdint>

namespace orvane {

namespace {
// A value that is not an object at all behaves like an object without the key.
const nlohmann::json* Field(const nlohmann::json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}
}  // namespace

std::string JsonRead::String(const nlohmann::json& object, std::string_view key, std::string fallback) {
    auto* field = Field(object, key);
    return field && field->is_string() ? field->get<std::string>() : fallback;
}

bool JsonRead::Bool(const nlohmann::json& object, std::string_view key, bool fallback) {
    auto* field = Field(object, key);
    return field && field->is_boolean() ? field->get<bool>() : fallback;
}

float JsonRead::Float(const nlohmann::json& object, std::string_view key, float fallback) {
    auto* field = Field(object, key);
    // Integers pass too, so a saved 1 reads as 1.0.
    if (!field || !field->is_number()) return fallback;
    // Out of the float range the conversion would be undefined.
    double value = field->get<double>();
    return static_cast<float>(std::clamp(value, -double(FLT_MAX), double(FLT_MAX)));
}

int JsonRead::Int(const nlohmann::json& object, std::string_view key, int fallback) {
    auto* field = Field(object, key);
    // A number saved with a fraction part, even 3.0, is not an integer to the library and gives
    // the fallback.
    if (!field || !field->is_number_integer()) return fallback;
    // Unsigned values are clamped on their own: 2^63 read as int64_t would turn negative and end
    // at INT_MIN instead of INT_MAX.
    if (field->is_number_unsigned()) {
        return static_cast<int>(std::min<uint64_t>(field->get<uint64_t>(), INT_MAX));
    }
    return static_cast<int>(std::clamp<int64_t>(field->get<int64_t>(), INT_MIN, INT_MAX));
}

Vector2 JsonRead::Position(const nlohmann::json& object, std::string_view key, Vector2 fallback) {
    auto* field = Field(object, key);
    if (!field || !field->is_object()) return fallback;
    // Each coordinate falls back by itself: {"x": 5} with the fallback (1, 2) gives (5, 2).
    return {Float(*field, "x", fallback.x), Float(*field, "y", fallback.y)};
}

Color JsonRead::HexColor(const nlohmann::json& object, std::string_view key, Color fallback) {
    auto* field = Field(object, key);
    if (!field || !field->is_string()) return fallback;
    // Text that FromHex() yields no colour for gives the fallback as well.
    return Color::FromHex(field->get<std::string>()).value_or(fallback);
}

const nlohmann::json* JsonRead::Array(const nlohmann::json& object, std::string_view key) {
    auto* field = Field(object, key);
    return field && field->is_array() ? field : nullptr;
}

const nlohmann::json* JsonRead::Object(const nlohmann::json& object, std::string_view key) {
    auto* field = Field(object, key);
    return field && field->is_object() ? field : nullptr;
}

}  // namespace orvane
