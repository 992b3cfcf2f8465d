/*
 * Hands one character's reset to WardrobeSlotsService; co_return makes the body a coroutine,
 * though nothing is awaited.
 */
#include "wardrobe/commands/ResetCostume.h"

#include "platform/vn/Engine.h"
#include "wardrobe/WardrobeSlotsService.h"

namespace orvane {

Task<> ResetCostume::ExecuteAsync(CancellationToken) {
    Engine::GetService<WardrobeSlotsService>().ResetCostume(Character.Value());
    co_return;
}

}  // namespace orvane
