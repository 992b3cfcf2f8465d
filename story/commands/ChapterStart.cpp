/*
 * Reports progress 0 for the named chapter if analytics is available. Without a name it logs an
 * error and returns normally.
 */
#include "story/commands/ChapterStart.h"

#include "core/AnalyticService.h"
#include "platform/engine/Log.h"
#include "platform/vn/Engine.h"

namespace orvane {

Task<> ChapterStart::ExecuteAsync(CancellationToken) {
    if (!Name.HasValue()) {
        Log::Error("Errorчик команды!");
        co_return;
    }
    if (auto* analytics = Engine::TryGetService<AnalyticService>()) analytics->SendProgressEvent(Name.Value(), 0);
}

}  // namespace orvane
