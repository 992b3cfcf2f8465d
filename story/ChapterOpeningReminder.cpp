/*
 * Finds the moment the next chapter opens by adding its waiting hours to the stored start, and
 * carries that moment over to the device's clock.
 */
#include "story/ChapterOpeningReminder.h"

#include <chrono>
#include <string>

#include "core/TimeService.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/TimeFormat.h"
#include "story/ChapterStateService.h"

namespace orvane {

std::optional<DateTime> ChapterOpeningReminder::NextOpening(ChapterStateService& states) {
    for (const Chapter* chapter : states.AllChapters()) {
        if (states.GetChapterState(*chapter) != ChapterStateEnum::Unlock || states.IsChapterPurchased(*chapter)) continue;
        // Only the first chapter waiting to open counts: later ones cannot open before it.
        if (chapter->NoWaitTimer || chapter->OpeningTime <= 0) return std::nullopt;
        auto start = TimeFormat::ParseIso8601(PlayerPrefs::GetString(kRemainingTimeKey + chapter->ID));
        if (!start) return std::nullopt;
        return start->ToUtc() + std::chrono::hours(chapter->OpeningTime);
    }
    return std::nullopt;
}

NotificationService::ChapterClock ChapterOpeningReminder::Clock(ChapterStateService& states, TimeService& time) {
    // Both functions hold references, so the two services must outlive the returned clock.
    return {[&states] { return NextOpening(states); }, [&time] { return time.LocalTime(); }};
}

// Only the difference between the server times counts: opening at 12:00, server now 10:00 and
// device now 15:30 give 17:30 on the device.
DateTime ChapterOpeningReminder::ToDeviceTime(DateTime serverMoment, DateTime serverNow, DateTime deviceNow) {
    return deviceNow + (serverMoment - serverNow);
}

}  // namespace orvane
