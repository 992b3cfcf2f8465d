#pragma once
// What the game asks of the local-notifications service: channels, notifications scheduled for
// a delivery time, cancelling everything, the permission prompt, and the queueing mode that
// holds notifications while the app is in the foreground.
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/sdk/LocalNotification.h"
#include "platform/sdk/NotificationPermissionRequest.h"
#include "platform/tasks/Event.h"
#include "platform/tasks/Task.h"

namespace orvane {

enum class NotificationMode {
    // Every notification goes to the system at once.
    Immediate,
    // Held in a queue while the app is in the foreground and handed to the system when it goes to
    // the background; coming back to the foreground cancels the system's pending notifications
    // and queues again only those marked for rescheduling.
    QueueClearAndReschedule,
};

class INotificationsSdk {
public:
    // Notifications due sooner than this when handed to the system are dropped.
    static constexpr TimeSpan kMinimumLeadTime = std::chrono::seconds(2);

    virtual ~INotificationsSdk() = default;

    // Registers the channels and completes on a later frame, when the service is initialized.
    virtual Task<> InitializeAsync(std::vector<NotificationChannel> channels, NotificationMode mode) = 0;
    virtual bool IsInitialized() const = 0;
    virtual const std::vector<NotificationChannel>& Channels() const = 0;

    // An empty notification; none while the service is not initialized.
    virtual std::optional<LocalNotification> CreateNotification() const = 0;
    // The id of the scheduled notification; none while the service is not initialized.
    virtual std::optional<int> Schedule(LocalNotification notification) = 0;
    // False when no queued or pending notification has that id.
    virtual bool SetReschedule(int id, bool reschedule) = 0;
    // Queued, pending with the system and displayed alike.
    virtual void CancelAll() = 0;

    virtual std::shared_ptr<NotificationPermissionRequest> RequestPermission() = 0;
    virtual NotificationPermission Permission() const = 0;

    // The app's focus changes, reported by the front end.
    virtual void OnForegrounded() = 0;
    virtual void OnBackgrounded() = 0;

    Event<> OnInitialized;
    Event<NotificationPermission> OnPermissionAnswered;
};

std::string_view ToString(NotificationPermission permission);
std::string_view ToString(NotificationImportance importance);

}  // namespace orvane
