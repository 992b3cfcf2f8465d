#pragma once
// The wardrobe's script commands: changeCostume, ResetCostume, resetCostumes.
namespace orvane {

void RegisterWardrobeCommands();

}  // namespace orvane
