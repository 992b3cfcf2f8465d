#pragma once
// The patch: every event point of the story, shipped as the built-in resource "Patch".
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "story/EventPoint.h"

namespace orvane {

struct Patch {
    // Carried with the patch; the game does not read it.
    std::string Version;
    std::vector<std::shared_ptr<EventPoint>> Points;
};

// `Points` is required and must be an array of point objects; `Version`, when present, a string.
// Throws std::invalid_argument naming what does not fit.
void to_json(nlohmann::json& json, const Patch& patch);
void from_json(const nlohmann::json& json, Patch& patch);

// A point that does not read: where it stands, with its name when it has one (`Points[2]
// "intro"`), and what does not fit.
struct BadPatchPoint {
    std::string place;
    std::string reason;
    bool operator==(const BadPatchPoint&) const = default;
};

// As from_json, except that a point that does not read is left out and listed in `badPoints`.
Patch ReadPatchKeepingGoodPoints(const nlohmann::json& json, std::vector<BadPatchPoint>& badPoints);

}  // namespace orvane
