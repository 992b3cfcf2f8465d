#pragma once
// Schedules the game's reminders: a daily invitation at 19:00 and three reminders before and when
// the next chapter opens free. Once per launch, 5 s after it starts, it asks for the notification
// permission (the answer is not examined), registers the three channels and initializes the
// manager, then schedules. Every text comes from category "Notification"; a reminder with a missing
// or empty title or body is left out.
//
// The manager holds what is scheduled while the app is in the foreground, hands it to the system
// when the app goes to the background and cancels it when the app comes back. So the reminders
// are made again, with fresh times, on every move to the background; the manager's focus changes
// are forwarded from here.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/DateTime.h"
#include "platform/tasks/Task.h"

namespace orvane {

class INotificationsSdk;
class NotificationService;
class TextManager;

class Notification final : public Component {
public:
    static constexpr const char* ChannelId = "game_channel0";
    static constexpr const char* ReminderChannelId = "reminder_channel1";
    static constexpr const char* NewsChannelId = "news_channel2";
    static constexpr const char* kCategory = "Notification";
    static constexpr bool NewChapterNotificationsEnabled = false;
    static constexpr double kStartDelaySeconds = 5.0;

    // The first 19:00 on the device's clock that lies more than 12 hours ahead of `deviceNow`.
    static DateTime DailyReminderTime(DateTime deviceNow);
    static DateTime DailyReminderTime();

    // True once the first scheduling of this launch is done.
    bool HasScheduled() const { return scheduled_; }

    // Cancels everything the manager holds, then adds every reminder again.
    void ScheduleAll();
    void ClearAll();
    void AddDailyNotification();
    void AddOpenChapterNotification();
    void AddNewChapterNotification();

protected:
    void Start() override;

private:
    Task<> RunAsync();
    Task<> RequestPermissionIfNeeded();
    Task<> InitAsync();
    void OnPauseChanged(bool paused);
    std::string Text(const char* key) const;
    // Sends the reminder when both texts are there.
    void SendIfComplete(const char* titleKey, const char* bodyKey, DateTime deliveryTime);

    NotificationService* service_ = nullptr;
    TextManager* textManager_ = nullptr;
    bool scheduled_ = false;
};

}  // namespace orvane
