/*
 * Passes single reminders to the SDK's notifications service and sets up the scene object that
 * carries the scheduling component. InitializeAsync needs a current world; without one it logs an
 * error and Notification() stays null. SendNotification doesn't touch that component: it asks the
 * SDK for a notification, fills it in and schedules it.
 */
#include "core/NotificationService.h"

#include "core/Notification.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/TimeFormat.h"
#include "platform/engine/World.h"
#include "platform/sdk/INotificationsSdk.h"
#include "platform/sdk/SdkHost.h"

namespace orvane {

namespace {
// "d.MM HH:mm": day without a leading zero, as the log reads it.
std::string ShortTime(const DateTime& moment) {
    // Local time: 5 March, 09:07 gives "5.03 09:07".
    auto civil = moment.Local();
    return std::to_string(civil.day) + "." + TimeFormat::FormatTwoDigits(civil.month) + " " +
           TimeFormat::FormatTwoDigits(civil.hour) + ":" + TimeFormat::FormatTwoDigits(civil.minute);
}
}  // namespace

// The host must hold a notifications SDK by the time this is called.
INotificationsSdk& NotificationService::Manager() const { return *SdkHost::Shared().notifications; }

orvane::Notification* NotificationService::Notification() const { return notification_.Get(); }

Task<> NotificationService::InitializeAsync() {
    if (auto* world = World::Current()) {
        auto& object = world->CreateObject(kObjectName);
        notification_ = Ref<orvane::Notification>(object.AddComponent<orvane::Notification>());
        world->DontDestroyOnLoad(object);
    } else {
        Log::Error("[Notifications] No world to put the notifications manager in");
    }
    co_return;
}

void NotificationService::SendNotification(const std::string& title, const std::string& body, DateTime deliveryTime,
                                           std::optional<int> badgeNumber, bool reschedule, const std::string& channelId,
                                           const std::string& smallIcon, const std::string& largeIcon) {
    auto& manager = Manager();
    auto notification = manager.CreateNotification();
    if (!notification) return;
    notification->title = title;
    notification->text = body;
    notification->channelId = channelId.empty() ? orvane::Notification::ChannelId : channelId;
    notification->deliveryTime = deliveryTime;
    notification->smallIcon = smallIcon;
    notification->largeIcon = largeIcon;
    // No badge number leaves the value the SDK created the notification with.
    if (badgeNumber) notification->badgeNumber = badgeNumber;
    // The id exists only once the SDK has accepted the notification, so the reschedule flag has to
    // follow; a refused one ends here with neither flag nor log line.
    auto id = manager.Schedule(*notification);
    if (!id) return;
    manager.SetReschedule(*id, reschedule);
    QueueEvent("Queued event with ID \"" + title + "\" at time " + ShortTime(deliveryTime));
}

void NotificationService::QueueEvent(const std::string& eventText) {
    Log::Info("Queueing event with text \"" + eventText + "\"");
}

}  // namespace orvane
