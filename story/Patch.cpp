#include "story/Patch.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace orvane {

void to_json(nlohmann::json& json, const Patch& patch) {
    nlohmann::json points = nlohmann::json::array();
    for (const auto& point : patch.Points) points.push_back(point ? nlohmann::json(*point) : nlohmann::json());
    json = nlohmann::json{{"Version", patch.Version}, {"Points", std::move(points)}};
}

void from_json(const nlohmann::json& json, Patch& patch) {
    if (!json.is_object()) throw std::invalid_argument("the patch is not an object");
    patch = Patch{};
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
        try {
            from_json((*points)[i], *point);
        } catch (const std::invalid_argument& error) {
            throw std::invalid_argument("Points[" + std::to_string(i) + "]: " + error.what());
        }
        patch.Points.push_back(std::move(point));
    }
}

}  // namespace orvane
