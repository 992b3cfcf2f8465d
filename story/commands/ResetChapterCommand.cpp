/*
 * Hands the given name to the chapter service to delete its save; without a name it does nothing.
 */
#include "story/commands/ResetChapterCommand.h"

#include "platform/vn/Engine.h"
#include "story/ChapterService.h"

namespace orvane {

Task<> ResetChapterCommand::ExecuteAsync(CancellationToken) {
    if (ChapterName.HasValue()) Engine::GetService<ChapterService>().DeleteSave(ChapterName.Value());
    co_return;
}

}  // namespace orvane
