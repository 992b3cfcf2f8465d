#pragma once
// When the next main chapter opens free, worked out from the chapter states and the stored
// countdown ("RemainingTime" + ID holds the countdown's start on the server clock), so it does not
// depend on a chapter card being on screen.
#include <optional>

#include "core/NotificationService.h"
#include "platform/engine/DateTime.h"

namespace orvane {

class ChapterStateService;
class TimeService;

class ChapterOpeningReminder {
public:
    static constexpr const char* kRemainingTimeKey = "RemainingTime";

    // The opening moment on the server clock of the first main chapter that is unlocked, not
    // bought, opens by a countdown and has a stored start; none when there is no such chapter.
    static std::optional<DateTime> NextOpening(ChapterStateService& states);

    // What the notifications need to place the chapter reminders: the next opening and the server
    // clock now (the trusted clock with its offset), both of the services given.
    static NotificationService::ChapterClock Clock(ChapterStateService& states, TimeService& time);

    // The server moment as a moment of the device's clock: device now plus the time left on the
    // server clock, in the device's offset.
    static DateTime ToDeviceTime(DateTime serverMoment, DateTime serverNow, DateTime deviceNow);
};

}  // namespace orvane
