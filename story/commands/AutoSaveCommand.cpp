/*
 * Hands the script's flag to ChapterService and finishes at once; a missing value counts as false.
 */
#include "story/commands/AutoSaveCommand.h"

#include "platform/vn/Engine.h"
#include "story/ChapterService.h"

namespace orvane {

Task<> AutoSaveCommand::ExecuteAsync(CancellationToken) {
    Engine::GetService<ChapterService>().SetSavingAvailable(IsSave.ValueOr(false));
    co_return;
}

}  // namespace orvane
