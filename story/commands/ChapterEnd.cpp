/*
 * Reports progress 100 for the named chapter if analytics is available, and logs the end either
 * way. Without a name it only logs and returns normally.
 */
#include "story/commands/ChapterEnd.h"

#include "core/AnalyticService.h"
#include "platform/engine/Log.h"
#include "platform/vn/Engine.h"

namespace orvane {

Task<> ChapterEnd::ExecuteAsync(CancellationToken) {
    if (!Name.HasValue()) {
        Log::Info("Errorчик команды!");
        co_return;
    }
    if (auto* analytics = Engine::TryGetService<AnalyticService>()) analytics->SendProgressEvent(Name.Value(), 100);
    Log::Info("Chapter end: " + Name.Value());
}

}  // namespace orvane
