#pragma once
// Local notifications without a phone. "The system" is three lists kept with the queue in
// "notifications.json" in the data folder: notifications queued by the app, those pending with
// the system, and those displayed (pending ones whose delivery time has passed). The permission
// prompt is answered by a setting, on a later frame; the answer is remembered like the system does.
// The device's clock is the wall clock's local time.
#include <filesystem>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/sdk/INotificationsSdk.h"
#include "platform/sdk/SdkDispatcher.h"
#include "platform/sdk/SdkSettingsFile.h"

namespace orvane {

class LocalNotifications final : public INotificationsSdk {
public:
    static constexpr const char* kFileName = "notifications.json";

    struct Settings {
        // Allowed, Denied, or Pending for a prompt that is never answered.
        NotificationPermission permissionAnswer = NotificationPermission::Allowed;
        double permissionAnswerDelaySeconds = 0.5;

        static Settings FromJson(const nlohmann::json& json);
        static Settings Load(const std::filesystem::path& contentRoot = SdkSettingsFile::DefaultContentRoot());
    };

    explicit LocalNotifications(std::filesystem::path dataFolder, Settings settings = Settings::Load());

    Task<> InitializeAsync(std::vector<NotificationChannel> channels, NotificationMode mode) override;
    bool IsInitialized() const override { return initialized_; }
    const std::vector<NotificationChannel>& Channels() const override { return channels_; }
    std::optional<LocalNotification> CreateNotification() const override;
    std::optional<int> Schedule(LocalNotification notification) override;
    bool SetReschedule(int id, bool reschedule) override;
    void CancelAll() override;
    std::shared_ptr<NotificationPermissionRequest> RequestPermission() override;
    NotificationPermission Permission() const override { return permission_; }
    void OnForegrounded() override;
    void OnBackgrounded() override;

    // Changes apply from the next call.
    Settings& GetSettings() { return settings_; }
    bool IsInForeground() const { return inForeground_; }
    const std::vector<LocalNotification>& Queued() const { return queued_; }
    const std::vector<LocalNotification>& PendingWithSystem() const { return pending_; }
    const std::vector<LocalNotification>& Displayed() const { return displayed_; }
    // Moves pending notifications whose time has come to the displayed ones.
    void DeliverDue();
    std::filesystem::path FilePath() const { return dataFolder_ / kFileName; }

private:
    bool MoveDueToDisplayed();
    void HandToSystem(const LocalNotification& notification);
    void Load();
    void Save() const;

    std::filesystem::path dataFolder_;
    Settings settings_;
    SdkDispatcher dispatcher_;
    bool initialized_ = false;
    bool inForeground_ = true;
    NotificationMode mode_ = NotificationMode::QueueClearAndReschedule;
    NotificationPermission permission_ = NotificationPermission::NotRequested;
    std::shared_ptr<NotificationPermissionRequest> openRequest_;
    std::vector<NotificationChannel> channels_;
    std::vector<LocalNotification> queued_;
    std::vector<LocalNotification> pending_;
    std::vector<LocalNotification> displayed_;
    int nextId_ = 1;
};

}  // namespace orvane
