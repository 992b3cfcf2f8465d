/*
 * Moves notifications between a queue, a pending list and a displayed list, and writes them to
 * disk with the channels, the permission and the next id. In the queueing mode, notifications
 * scheduled in the foreground wait in the queue; going to the background hands them to the pending
 * list, and coming back clears that list, requeueing those marked for it. Scheduling and both
 * transitions first move due items to the displayed list, so later steps see only what is still
 * ahead. Scheduling needs a finished InitializeAsync, which completes on a later frame.
 */
#include "platform/sdk/LocalNotifications.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/engine/AtomicFile.h"
#include "platform/engine/Log.h"
#include "platform/engine/SafeRead.h"
#include "platform/engine/TimeFormat.h"
#include "platform/engine/WallClock.h"
#include "platform/tasks/CompletionSource.h"

namespace orvane {

namespace {

constexpr NotificationPermission kPermissions[] = {NotificationPermission::NotRequested, NotificationPermission::Pending,
                                                   NotificationPermission::Allowed, NotificationPermission::Denied};
constexpr NotificationImportance kImportances[] = {NotificationImportance::None, NotificationImportance::Low,
                                                   NotificationImportance::Default, NotificationImportance::High};

// Finds the value whose ToString name equals the text exactly, so reading and saving share one set
// of names. The array's length is deduced from the argument.
template <class Enum, size_t N>
std::optional<Enum> Parse(const Enum (&values)[N], std::string_view text) {
    for (auto value : values) {
        if (ToString(value) == text) return value;
    }
    return std::nullopt;
}

// The reading of the moment's clock in its own offset, which is what the device compares.
int64_t ClockTicks(const DateTime& moment) {
    return moment.UtcTicks() + int64_t{moment.OffsetMinutes()} * DateTime::kTicksPerMinute;
}

// The local offset is added back to the UTC ticks, giving what the device's clock shows. At 17:00
// UTC on a +02:00 device this reads 19:00, so a delivery time of 19:00+00:00 counts as due.
int64_t DeviceClockTicks() { return ClockTicks(WallClock::Current().LocalNow()); }

nlohmann::json ToJson(const LocalNotification& n) {
    return {{"id", n.id},
            {"title", n.title},
            {"text", n.text},
            {"channelId", n.channelId},
            {"smallIcon", n.smallIcon},
            {"largeIcon", n.largeIcon},
            {"badgeNumber", n.badgeNumber ? nlohmann::json(*n.badgeNumber) : nlohmann::json()},
            {"deliveryTime", TimeFormat::FormatIso8601(n.deliveryTime)},
            {"reschedule", n.reschedule}};
}

// The id, title, text and delivery time are required and throw when absent; the other fields fall
// back to defaults. A throw here makes Load discard the whole schedule, not just this entry.
LocalNotification NotificationFromJson(const nlohmann::json& json) {
    LocalNotification n;
    n.id = json.at("id").get<int>();
    n.title = json.at("title").get<std::string>();
    n.text = json.at("text").get<std::string>();
    n.channelId = json.value("channelId", "");
    n.smallIcon = json.value("smallIcon", "");
    n.largeIcon = json.value("largeIcon", "");
    // ToJson writes null for no badge, so null and a missing key both mean none. A badge of 0 is
    // kept as a real value.
    if (json.contains("badgeNumber") && !json["badgeNumber"].is_null()) n.badgeNumber = json["badgeNumber"].get<int>();
    auto deliveryTime = TimeFormat::ParseIso8601(json.at("deliveryTime").get<std::string>());
    if (!deliveryTime) throw std::invalid_argument("bad delivery time");
    n.deliveryTime = *deliveryTime;
    n.reschedule = json.value("reschedule", false);
    return n;
}

nlohmann::json ToJson(const NotificationChannel& channel) {
    return {{"id", channel.id},
            {"name", channel.name},
            {"description", channel.description},
            {"importance", ToString(channel.importance)}};
}

NotificationChannel ChannelFromJson(const nlohmann::json& json) {
    NotificationChannel channel{json.at("id").get<std::string>(), json.value("name", ""), json.value("description", "")};
    // A missing importance means Default, but a name that is present and unknown is an error.
    auto importance = Parse(kImportances, json.value("importance", "Default"));
    if (!importance) throw std::invalid_argument("bad channel importance");
    channel.importance = *importance;
    return channel;
}

// The converter is passed as a lambda by the callers because ToJson is overloaded and its bare
// name would not tell which one is meant.
template <class T, class Convert>
nlohmann::json ListToJson(const std::vector<T>& items, Convert convert) {
    auto list = nlohmann::json::array();
    for (const auto& item : items) list.push_back(convert(item));
    return list;
}

// The element type is whatever the converter returns. A missing key yields an empty list, while a
// malformed entry lets the converter's exception through.
template <class Convert>
auto ListFromJson(const nlohmann::json& json, const char* key, Convert convert) {
    std::vector<decltype(convert(json))> items;
    if (!json.contains(key)) return items;
    for (const auto& entry : json.at(key)) items.push_back(convert(entry));
    return items;
}

}  // namespace

std::string_view ToString(NotificationPermission permission) {
    switch (permission) {
        case NotificationPermission::NotRequested: return "NotRequested";
        case NotificationPermission::Pending: return "Pending";
        case NotificationPermission::Allowed: return "Allowed";
        case NotificationPermission::Denied: return "Denied";
    }
    return "NotRequested";
}

std::string_view ToString(NotificationImportance importance) {
    switch (importance) {
        case NotificationImportance::None: return "None";
        case NotificationImportance::Low: return "Low";
        case NotificationImportance::Default: return "Default";
        case NotificationImportance::High: return "High";
    }
    return "Default";
}

LocalNotifications::Settings LocalNotifications::Settings::FromJson(const nlohmann::json& json) {
    Settings settings;
    auto answer = SdkSettingsFile::Get<std::string>(json, "permissionAnswer", "Allowed");
    auto parsed = Parse(kPermissions, answer);
    // NotRequested is a valid state but not an answer to a prompt, so it is refused like an
    // unknown name and the default stays.
    if (parsed && *parsed != NotificationPermission::NotRequested) {
        settings.permissionAnswer = *parsed;
    } else {
        Log::Warning("[SDK] Unknown notification permission answer '" + answer + "'; using Allowed");
    }
    settings.permissionAnswerDelaySeconds =
        SdkSettingsFile::Get(json, "permissionAnswerDelaySeconds", settings.permissionAnswerDelaySeconds);
    return settings;
}

LocalNotifications::Settings LocalNotifications::Settings::Load(const std::filesystem::path& contentRoot) {
    return FromJson(SdkSettingsFile::Read("Notifications", contentRoot));
}

// Loading must come first, since DeliverDue works on the pending list that Load restores.
LocalNotifications::LocalNotifications(std::filesystem::path dataFolder, Settings settings)
    : dataFolder_(std::move(dataFolder)), settings_(settings) {
    Load();
    // Whatever came due while the app was not running has been displayed by now.
    DeliverDue();
}

// Channels restored from the file and absent from this call are kept. If the call repeats an id,
// the last entry wins, because the search also sees the channels added moments before.
Task<> LocalNotifications::InitializeAsync(std::vector<NotificationChannel> channels, NotificationMode mode) {
    // Registering a channel id again updates it, as the system does.
    for (auto& channel : channels) {
        auto found = std::find_if(channels_.begin(), channels_.end(),
                                  [&](const NotificationChannel& c) { return c.id == channel.id; });
        if (found != channels_.end()) {
            *found = std::move(channel);
        } else {
            channels_.push_back(std::move(channel));
        }
    }
    mode_ = mode;
    Save();
    // Shared between this coroutine and the callback, so it lives until both are finished with it.
    auto done = std::make_shared<CompletionSource<>>();
    dispatcher_.NextFrame([this, done] {
        // Set before the event is raised, so a handler of OnInitialized can already create and
        // schedule notifications. The awaiting caller is released after the handlers have run.
        initialized_ = true;
        OnInitialized.Raise();
        done->TrySetResult();
    });
    co_await done->Wait();
}

std::optional<LocalNotification> LocalNotifications::CreateNotification() const {
    if (!initialized_) return std::nullopt;
    return LocalNotification{};
}

// Overwrites the caller's id with the next one in sequence. The id is returned even if
// HandToSystem finds the delivery time too near and drops the notification, so having an id does
// not prove it is pending.
std::optional<int> LocalNotifications::Schedule(LocalNotification notification) {
    if (!initialized_) {
        Log::Warning("[Notifications] Not initialized; the notification \"" + notification.title + "\" was not scheduled");
        return std::nullopt;
    }
    notification.id = nextId_++;
    MoveDueToDisplayed();
    if (mode_ == NotificationMode::QueueClearAndReschedule && inForeground_) {
        queued_.push_back(notification);
    } else {
        HandToSystem(notification);
    }
    Save();
    return notification.id;
}

// Searches the queue and the pending list only; an id that is already displayed, cancelled or
// unknown returns false and nothing is saved.
bool LocalNotifications::SetReschedule(int id, bool reschedule) {
    for (auto* list : {&queued_, &pending_}) {
        for (auto& notification : *list) {
            if (notification.id != id) continue;
            notification.reschedule = reschedule;
            Save();
            return true;
        }
    }
    return false;
}

// Clears displayed notifications as well as waiting ones. The id counter is left alone, so ids
// given out earlier are not handed out again.
void LocalNotifications::CancelAll() {
    queued_.clear();
    pending_.clear();
    displayed_.clear();
    Save();
}

std::shared_ptr<NotificationPermissionRequest> LocalNotifications::RequestPermission() {
    // While a prompt is open, callers share one request object and no second answer is scheduled.
    if (openRequest_) return openRequest_;
    auto request = std::make_shared<NotificationPermissionRequest>();
    if (permission_ == NotificationPermission::Allowed || permission_ == NotificationPermission::Denied) {
        // Answered before: the system does not ask again.
        request->Complete(permission_);
        return request;
    }
    permission_ = NotificationPermission::Pending;
    openRequest_ = request;
    // Copied now, so changing the settings while the prompt is open does not alter its answer.
    auto answer = settings_.permissionAnswer;
    if (answer == NotificationPermission::Pending) return request;  // the player never answers
    dispatcher_.After(settings_.permissionAnswerDelaySeconds, [this, request, answer] {
        // The state is settled before the request completes: code reacting to the completion sees
        // the final permission, and asking again from there takes the remembered answer instead of
        // the open request.
        permission_ = answer;
        openRequest_.reset();
        request->Complete(answer);
        Save();
        OnPermissionAnswered.Raise(answer);
    });
    return request;
}

void LocalNotifications::OnForegrounded() {
    if (inForeground_) return;
    inForeground_ = true;
    // Due items must leave the pending list before it is cleared, or they would be requeued or
    // lost instead of counted as displayed.
    MoveDueToDisplayed();
    if (mode_ == NotificationMode::QueueClearAndReschedule) {
        for (auto& notification : pending_) {
            if (notification.reschedule) queued_.push_back(notification);
        }
        pending_.clear();
    }
    Save();
}

void LocalNotifications::OnBackgrounded() {
    if (!inForeground_) return;
    inForeground_ = false;
    MoveDueToDisplayed();
    // The queue is emptied whether or not an item was accepted, so one that is too close to
    // delivery by now is gone after this.
    for (const auto& notification : queued_) HandToSystem(notification);
    queued_.clear();
    Save();
}

void LocalNotifications::DeliverDue() {
    if (MoveDueToDisplayed()) Save();
}

// Splits the pending list in place, keeping the order on both sides, and reports whether anything
// moved. A time equal to now is due: at 11:00, pending 10:00, 12:00, 11:00 leaves 12:00 pending
// and appends 10:00 and 11:00 to the displayed list.
bool LocalNotifications::MoveDueToDisplayed() {
    auto now = DeviceClockTicks();
    auto due = std::stable_partition(pending_.begin(), pending_.end(),
                                     [&](const LocalNotification& n) { return ClockTicks(n.deliveryTime) > now; });
    if (due == pending_.end()) return false;
    displayed_.insert(displayed_.end(), due, pending_.end());
    pending_.erase(due, pending_.end());
    return true;
}

// Drops a notification silently when its lead is below kMinimumLeadTime, which includes delivery
// times in the past; a lead exactly at the minimum is accepted.
void LocalNotifications::HandToSystem(const LocalNotification& notification) {
    if (ClockTicks(notification.deliveryTime) - DeviceClockTicks() < kMinimumLeadTime.count()) return;
    pending_.push_back(notification);
}

void LocalNotifications::Load() {
    auto path = FilePath();
    auto json = SafeRead::Json(path);
    if (!json) return;
    try {
        auto permission = Parse(kPermissions, json->value("permission", "NotRequested"));
        if (!permission) throw std::invalid_argument("bad permission");
        // A prompt left open when the app ended was never answered.
        permission_ = *permission == NotificationPermission::Pending ? NotificationPermission::NotRequested : *permission;
        nextId_ = json->value("nextId", 1);
        channels_ = ListFromJson(*json, "channels", ChannelFromJson);
        queued_ = ListFromJson(*json, "queued", NotificationFromJson);
        pending_ = ListFromJson(*json, "pending", NotificationFromJson);
        displayed_ = ListFromJson(*json, "displayed", NotificationFromJson);
    } catch (const std::exception&) {
        // The fields are assigned one by one above, so a late failure leaves some already filled.
        // Resetting them all avoids a half-loaded schedule.
        permission_ = NotificationPermission::NotRequested;
        nextId_ = 1;
        channels_.clear();
        queued_.clear();
        pending_.clear();
        displayed_.clear();
        SafeRead::Quarantine(path, "it does not hold a notification schedule");
    }
}

// The mode and the foreground flag are not stored, so a new launch starts from their defaults
// until InitializeAsync and the transitions set them.
void LocalNotifications::Save() const {
    nlohmann::json json{{"permission", ToString(permission_)},
                        {"nextId", nextId_},
                        {"channels", ListToJson(channels_, [](const auto& c) { return ToJson(c); })},
                        {"queued", ListToJson(queued_, [](const auto& n) { return ToJson(n); })},
                        {"pending", ListToJson(pending_, [](const auto& n) { return ToJson(n); })},
                        {"displayed", ListToJson(displayed_, [](const auto& n) { return ToJson(n); })}};
    // With the replace handler, text that is not valid UTF-8 is written with replacement
    // characters instead of making dump throw.
    AtomicFile::Write(FilePath(), json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace orvane
