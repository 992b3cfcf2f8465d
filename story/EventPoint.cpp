/*
 * Converts event points to and from JSON and makes the lower-case key for their names. Reading
 * goes through two strict helpers that throw std::invalid_argument naming the field, while absent
 * fields stay empty. Writing puts out all four fields, so a written point reads back equal. The
 * name keeps its case here; lowering it is left to users of PointKey.
 */
#include "story/EventPoint.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace orvane {

std::string PointKey(std::string_view name) {
    std::string key(name);
    for (char& c : key) {
        // "Intro_2" becomes "intro_2". Bytes outside A to Z pass unchanged, so multi-byte UTF-8
        // letters stay intact.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return key;
}

void to_json(nlohmann::json& json, const EventPoint& point) {
    json = nlohmann::json{{"Name", point.Name},
                          {"VariableRewards", point.VariableRewards},
                          {"SingleRewards", point.SingleRewards},
                          {"RepeatRewards", point.RepeatRewards}};
}

namespace {

void ReadText(const nlohmann::json& json, const char* name, std::string& field) {
    auto it = json.find(name);
    if (it == json.end()) return;
    // A present null is refused as well; only a missing key is skipped.
    if (!it->is_string()) throw std::invalid_argument(std::string(name) + " is not a string");
    field = it->get<std::string>();
}

// An absent list stays empty; a present one must hold only strings.
void ReadLines(const nlohmann::json& json, const char* name, std::vector<std::string>& field) {
    auto it = json.find(name);
    if (it == json.end()) return;
    if (!it->is_array()) throw std::invalid_argument(std::string(name) + " is not an array");
    for (const auto& line : *it) {
        if (!line.is_string()) throw std::invalid_argument(std::string(name) + " holds a value that is not a string");
        field.push_back(line.get<std::string>());
    }
}

}  // namespace

void from_json(const nlohmann::json& json, EventPoint& point) {
    if (!json.is_object()) throw std::invalid_argument("a point is not an object");
    // ReadLines appends, so without this reset a reused point would keep its old reward lines. A
    // throw below leaves the point partly read.
    point = EventPoint{};
    ReadText(json, "Name", point.Name);
    ReadLines(json, "VariableRewards", point.VariableRewards);
    ReadLines(json, "SingleRewards", point.SingleRewards);
    ReadLines(json, "RepeatRewards", point.RepeatRewards);
}

}  // namespace orvane
