/*
 * Resets costumes for all characters with one service call, so it reads no parameters and awaits
 * nothing.
 */
#include "wardrobe/commands/ResetCostumes.h"

#include "platform/vn/Engine.h"
#include "wardrobe/WardrobeSlotsService.h"

namespace orvane {

Task<> ResetCostumes::ExecuteAsync(CancellationToken) {
    Engine::GetService<WardrobeSlotsService>().ResetCostumes();
    co_return;
}

}  // namespace orvane
