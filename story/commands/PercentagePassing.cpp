/*
 * Splits the named value into chapter and percentage, sends them to analytics when that service
 * exists, and logs them either way.
 */
#include "story/commands/PercentagePassing.h"

#include <string>

#include "core/AnalyticService.h"
#include "platform/engine/Log.h"
#include "platform/vn/Engine.h"

namespace orvane {

Task<> PercentagePassing::ExecuteAsync(CancellationToken) {
    if (!Name.HasValue()) {
        Log::Info("Errorчик команды!");
        co_return;
    }
    const std::string& chapter = Name.Value().name;
    // CH1.40 gives 40; the number is passed on unclamped.
    const int percentage = Name.Value().value.value_or(0);
    if (auto* analytics = Engine::TryGetService<AnalyticService>()) analytics->SendProgressEvent(chapter, percentage);
    Log::Info("Chapter: " + chapter + " Percentage: " + std::to_string(percentage));
}

}  // namespace orvane
