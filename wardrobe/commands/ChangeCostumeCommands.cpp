/*
 * Puts a story costume on a character through WardrobeSlotsService, by default only after
 * comparing the worn set with the configured default of that type.
 */
#include "wardrobe/commands/ChangeCostumeCommands.h"

#include "platform/engine/Log.h"
#include "platform/vn/Engine.h"
#include "wardrobe/WardrobeConfiguration.h"
#include "wardrobe/WardrobeSlotsService.h"

namespace orvane {

Task<> ChangeCostumeCommands::ExecuteAsync(CancellationToken) {
    auto& wardrobe = Engine::GetService<WardrobeSlotsService>();
    const std::string& character = Character.Value();
    const std::string& type = SetType.Value();

    // Leaving onlyDefaultSet out counts as true; only an explicit false skips these checks.
    if (OnlyDefaultSet.ValueOr(true)) {
        const auto* element = Engine::GetConfiguration<WardrobeConfiguration>().FindDefaultSetNames(character);
        if (!element) {
            // Without default names there is nothing to tell the player's choice from the default.
            Log::Warning("Character " + character + " has no default set names");
            co_return;
        }
        auto defaultName = element->DefaultSetNames.TryGetValue(type);
        // A type with no default name ends the command silently, with no warning.
        if (!defaultName) co_return;
        // When no worn set is found, the costume still goes on; only a different set blocks it.
        auto worn = wardrobe.TryLoadOutfitSetID(type, character, WardrobeSlotsService::kWornSlot);
        if (worn && *worn != *defaultName) co_return;
    }
    wardrobe.ChangeCostume(character, type, SetName.Value());
}

}  // namespace orvane
