#pragma once
// How one background drifts with the phone's turning: its actor id (also its scene object's name),
// the speed factor of the shift, and the scale it takes while the parallax runs. `EditScale` only
// groups `NewScale` in the editor; the scale is applied always.
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/Vector3.h"

namespace orvane {

struct ParallaxSettings {
    std::string NameObjectParalax;
    float ShiftModofier = 1;
    bool EditScale = false;
    Vector3 NewScale{1, 1, 1};
};

void from_json(const nlohmann::json& json, ParallaxSettings& settings);

}  // namespace orvane
