#pragma once
// The engine service that owns the local notifications: at its initialization it makes the
// persistent object "GameNotificationsManager" with the scheduling component (Notification), and
// it hands single reminders to the device's notifications service.
//
// The chapter reminders need to know when the next chapter opens and what the server clock reads
// now; the story layer gives both when it registers the service. Without them only the daily
// invitation is scheduled.
#include <functional>
#include <optional>
#include <string>

#include "core/Notification.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Ref.h"
#include "platform/tasks/Task.h"
#include "platform/vn/EngineService.h"

namespace orvane {

class INotificationsSdk;


class NotificationService final : public EngineService {
public:
    static constexpr const char* kObjectName = "GameNotificationsManager";

    struct ChapterClock {
        // The next chapter's opening moment on the server clock; none when nothing is counting down.
        std::function<std::optional<DateTime>()> nextOpening;
        // The server clock now.
        std::function<DateTime()> serverNow;
    };

    NotificationService() = default;
    explicit NotificationService(ChapterClock chapterClock) : chapterClock_(std::move(chapterClock)) {}

    INotificationsSdk& Manager() const;
    // Null until the service is initialized, and after its object is gone.
    orvane::Notification* Notification() const;
    const ChapterClock& GetChapterClock() const { return chapterClock_; }

    // Schedules one notification; an empty channel id means the game's channel. Nothing when the
    // manager gives no notification (not initialized yet).
    void SendNotification(const std::string& title, const std::string& body, DateTime deliveryTime,
                          std::optional<int> badgeNumber, bool reschedule, const std::string& channelId,
                          const std::string& smallIcon, const std::string& largeIcon);
    static void QueueEvent(const std::string& eventText);

    Task<> InitializeAsync() override;

private:
    ChapterClock chapterClock_;
    Ref<orvane::Notification> notification_;
};

}  // namespace orvane
