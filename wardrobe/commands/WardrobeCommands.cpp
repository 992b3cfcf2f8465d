/*
 * Binds each script command name to the class that runs it.
 */
#include "wardrobe/commands/WardrobeCommands.h"

#include "platform/vn/commands/CommandRegistry.h"
#include "wardrobe/commands/ChangeCostumeCommands.h"
#include "wardrobe/commands/ResetCostume.h"
#include "wardrobe/commands/ResetCostumes.h"

namespace orvane {

void RegisterWardrobeCommands() {
    CommandRegistry::Register<ChangeCostumeCommands>("changeCostume", "ChangeCostumeCommands");
    // Capitalised, unlike its neighbours; scripts use this first string, so changing it would
    // break existing lines.
    CommandRegistry::Register<ResetCostume>("ResetCostume", "ResetCostume");
    CommandRegistry::Register<ResetCostumes>("resetCostumes", "ResetCostumes");
}

}  // namespace orvane
