/*
 * Builds the reminders and passes them to the NotificationService's manager. Start launches
 * RunAsync, which waits, asks for permission, initializes the manager and schedules for the first
 * time. From then on scheduled_ lets OnPauseChanged rebuild the set on each pause. Without a
 * NotificationService, the steps that need it do nothing.
 */
#include "core/Notification.h"

#include <chrono>
#include <vector>

#include "core/NotificationService.h"
#include "platform/engine/Application.h"
#include "platform/engine/WallClock.h"
#include "platform/sdk/INotificationsSdk.h"
#include "platform/tasks/Awaitables.h"
#include "platform/vn/Engine.h"
#include "platform/vn/TextManager.h"

namespace orvane {

// At 06:00 today's 19:00 is 13 hours ahead and is taken. At 07:00 it is exactly 12 hours ahead,
// which is not enough, so the result is 19:00 tomorrow. At 21:00 today's has passed, and
// tomorrow's is 22 hours ahead.
DateTime Notification::DailyReminderTime(DateTime deviceNow) {
    auto today = deviceNow.Local();
    DateTime evening = *DateTime::FromCivil(today.year, today.month, today.day, 19, 0, 0, 0, deviceNow.OffsetMinutes());
    if (evening > deviceNow + std::chrono::hours(12)) return evening;
    return evening + std::chrono::hours(24);
}

DateTime Notification::DailyReminderTime() { return DailyReminderTime(WallClock::Current().LocalNow()); }

void Notification::Start() {
    service_ = Engine::TryGetService<NotificationService>();
    // Subscribed before the start delay, so pause changes during start-up reach the manager too.
    Own(Application::PauseChanged().Subscribe([this](bool paused) { OnPauseChanged(paused); }));
    RunAsync().Forget();
}

Task<> Notification::RunAsync() {
    auto token = DestroyToken();
    co_await Delay(kStartDelaySeconds, TimeKind::Scaled, token);
    co_await RequestPermissionIfNeeded();
    co_await InitAsync();
}

Task<> Notification::RequestPermissionIfNeeded() {
    if (!service_) co_return;
    auto token = DestroyToken();
    auto request = service_->Manager().RequestPermission();
    while (request->IsPending()) co_await NextFrame(token);
}

Task<> Notification::InitAsync() {
    if (!service_) co_return;
    auto token = DestroyToken();
    textManager_ = Engine::TryGetService<TextManager>();
    auto& manager = service_->Manager();
    std::vector<NotificationChannel> channels{
        {ChannelId, "Game Channel", "Generic notifications"},
        {NewsChannelId, "News Channel", "News feed notifications"},
        {ReminderChannelId, "Reminder Channel", "Reminder notifications"},
    };
    // The task is started and let go; the loop below polls IsInitialized once a second instead, so
    // nothing is scheduled before the manager is ready.
    auto initialize = manager.InitializeAsync(std::move(channels), NotificationMode::QueueClearAndReschedule);
    initialize.Forget();
    while (!manager.IsInitialized()) co_await Delay(1.0, TimeKind::Scaled, token);
    ScheduleAll();
    // Set last, so that a pause during start-up does not schedule into a manager that is not
    // initialized.
    scheduled_ = true;
}

void Notification::OnPauseChanged(bool paused) {
    if (!service_) return;
    auto& manager = service_->Manager();
    if (!paused) {
        manager.OnForegrounded();
        return;
    }
    // Coming back cancels what the system holds, so what goes out now is made fresh each time.
    if (scheduled_) ScheduleAll();
    // Must follow ScheduleAll, so that the manager goes to the background holding the fresh
    // reminders.
    manager.OnBackgrounded();
}

void Notification::ScheduleAll() {
    // Without this, each move to the background would add the same reminders again.
    ClearAll();
    AddDailyNotification();
    AddOpenChapterNotification();
    AddNewChapterNotification();
}

void Notification::ClearAll() {
    if (service_) service_->Manager().CancelAll();
}

std::string Notification::Text(const char* key) const {
    // Before InitAsync has found the text manager this gives an empty text, and SendIfComplete
    // then sends nothing.
    return textManager_ ? textManager_->GetText(kCategory, key) : std::string();
}

void Notification::SendIfComplete(const char* titleKey, const char* bodyKey, DateTime deliveryTime) {
    auto title = Text(titleKey);
    auto body = Text(bodyKey);
    if (title.empty() || body.empty() || !service_) return;
    service_->SendNotification(title, body, deliveryTime, std::nullopt, false, ChannelId, {}, {});
}

void Notification::AddDailyNotification() {
    SendIfComplete("TitleNotificationDaily", "DescriptionNotificationDaily", DailyReminderTime());
}

void Notification::AddOpenChapterNotification() {
    if (!service_) return;
    const auto& clock = service_->GetChapterClock();
    // Both clock functions may be unset, so they are tested before either is called.
    if (!clock.nextOpening || !clock.serverNow) return;
    auto opening = clock.nextOpening();
    if (!opening) return;
    // The system reads delivery times on the device's clock; the opening is on the server's.
    DateTime at = WallClock::Current().LocalNow() + (*opening - clock.serverNow());
    // Say the server clock shows 10:00, the opening is at 15:00 and the device shows 13:00. The
    // gap is 5 hours, so the opening falls at 18:00 device time and the reminders at 16:00, 17:30
    // and 18:00.
    SendIfComplete("TitleNotificationOpenChapter2H", "DescriptionNotificationOpenChapter2H", at - std::chrono::hours(2));
    SendIfComplete("TitleNotificationOpenChapter30M", "DescriptionNotificationOpenChapter30M",
                   at - std::chrono::minutes(30));
    SendIfComplete("TitleNotificationOpenChapter", "DescriptionNotificationOpenChapter", at);
}

void Notification::AddNewChapterNotification() {
    // Release reminders of coming-soon chapters are switched off.
    if (!NewChapterNotificationsEnabled) return;
}

}  // namespace orvane
