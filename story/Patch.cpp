/*
 * Converts a patch to and from JSON. Both readers go through ReadPatch, which checks the top level
 * and hands each array element to a callback. A broken top level throws in both; for a point that
 * does not read, from_json gives up the patch, while ReadPatchKeepingGoodPoints notes it and goes
 * on.
 */
#include "story/Patch.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace orvane {

void to_json(nlohmann::json& json, const Patch& patch) {
    nlohmann::json points = nlohmann::json::array();
    // A null pointer is written as JSON null instead of being dropped, so the points after it keep
    // their index.
    for (const auto& point : patch.Points) points.push_back(point ? nlohmann::json(*point) : nlohmann::json());
    json = nlohmann::json{{"Version", patch.Version}, {"Points", std::move(points)}};
}

namespace {

// Reads the top level; each point goes through `readPoint`, which throws or skips it.
template <class ReadPoint>
Patch ReadPatch(const nlohmann::json& json, ReadPoint readPoint) {
    if (!json.is_object()) throw std::invalid_argument("the patch is not an object");
    Patch patch;
    if (auto version = json.find("Version"); version != json.end()) {
        if (!version->is_string()) throw std::invalid_argument("Version is not a string");
        patch.Version = version->get<std::string>();
    }
    auto points = json.find("Points");
    if (points == json.end()) throw std::invalid_argument("Points is missing");
    if (!points->is_array()) throw std::invalid_argument("Points is not an array");
    patch.Points.reserve(points->size());
    for (size_t i = 0; i < points->size(); ++i) {
        auto point = std::make_shared<EventPoint>();
        // The index counts stored elements, not kept ones: if the second of three points is left
        // out, the third is still reported as Points[2] but lands at index 1.
        if (readPoint(i, (*points)[i], *point)) patch.Points.push_back(std::move(point));
    }
    return patch;
}

std::string Place(size_t index, const nlohmann::json& point) {
    std::string place = "Points[" + std::to_string(index) + "]";
    if (!point.is_object()) return place;
    auto name = point.find("Name");
    if (name != point.end() && name->is_string()) place += " " + nlohmann::json(name->get<std::string>()).dump();
    return place;
}

}  // namespace

void from_json(const nlohmann::json& json, Patch& patch) {
    // The assignment happens only after the whole read succeeds, so a throw leaves the caller's
    // patch unchanged.
    patch = ReadPatch(json, [](size_t index, const nlohmann::json& stored, EventPoint& point) {
        try {
            from_json(stored, point);
        } catch (const std::invalid_argument& error) {
            throw std::invalid_argument("Points[" + std::to_string(index) + "]: " + error.what());
        }
        return true;
    });
}

Patch ReadPatchKeepingGoodPoints(const nlohmann::json& json, std::vector<BadPatchPoint>& badPoints) {
    return ReadPatch(json, [&](size_t index, const nlohmann::json& stored, EventPoint& point) {
        try {
            from_json(stored, point);
            return true;
        } catch (const std::invalid_argument& error) {
            // Entries are appended to what the caller's list already holds. Only
            // std::invalid_argument counts as a bad point; another exception ends the read.
            badPoints.push_back({Place(index, stored), error.what()});
            return false;
        }
    });
}

}  // namespace orvane
