/*
 * Checks both parameters, then sends them to analytics with the current chapter's name; a line
 * lacking either one is logged and skipped.
 */
#include "story/commands/SendOtherEvent.h"

#include <string>

#include "core/AnalyticService.h"
#include "platform/engine/Log.h"
#include "platform/vn/Engine.h"
#include "story/ChapterService.h"

namespace orvane {

Task<> SendOtherEvent::ExecuteAsync(CancellationToken) {
    if (!Group.HasValue() || !Value.HasValue()) {
        Log::Info("Errorчик команды!");
        co_return;
    }
    auto* analytics = Engine::TryGetService<AnalyticService>();
    if (!analytics) co_return;
    const auto* chapters = Engine::TryGetService<ChapterService>();
    // Empty when there is no chapter service; the event is still sent.
    const std::string chapter = chapters ? chapters->Chapter() : std::string();
    analytics->SendOtherEvent(chapter, Group.Value(), Value.Value());
}

}  // namespace orvane
