#pragma once
// A local notification as the game hands it to the notifications service, and the channels
// (notification categories the system shows in the app's settings) it goes to.
#include <optional>
#include <string>

#include "platform/engine/DateTime.h"

namespace orvane {

enum class NotificationImportance { None, Low, Default, High };

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    NotificationImportance importance = NotificationImportance::Default;
    bool operator==(const NotificationChannel&) const = default;
};

struct LocalNotification {
    int id = 0;  // given when scheduled
    std::string title;
    std::string text;
    std::string channelId;
    std::string smallIcon;
    std::string largeIcon;
    std::optional<int> badgeNumber;
    // The system reads the clock time of this moment (in the moment's own offset) as a time on
    // the device's clock: 19:00+00:00 is delivered at 19:00 device time whatever the device's zone.
    DateTime deliveryTime;
    // Brought back into the queue when the pending ones are cleared on foregrounding.
    bool reschedule = false;
    bool operator==(const LocalNotification&) const = default;
};

}  // namespace orvane
