/*
 * Turns events and user properties into JSON lines, appends them to the log file through Append,
 * and mirrors them in memory. The event list keeps what was logged in order, while the property
 * map holds the latest value under a name and the file keeps the earlier ones too. The file is
 * opened anew for every line, so no handle or buffer outlives a call. A failed write is logged and
 * does not stop the in-memory record. The settings choose the dependency answer and can make event
 * logging throw.
 */
#include "platform/sdk/LocalAnalyticsSdk.h"

#include <array>
#include <fstream>
#include <stdexcept>

#include "platform/engine/AtomicFile.h"
#include "platform/engine/Log.h"
#include "platform/engine/SafeRead.h"
#include "platform/engine/TimeFormat.h"
#include "platform/engine/WallClock.h"
#include "platform/tasks/MainThread.h"

namespace orvane {

namespace {
constexpr std::array<std::pair<DependencyStatus, std::string_view>, 8> kStatusNames{{
    {DependencyStatus::Available, "Available"},
    {DependencyStatus::UnavailableDisabled, "UnavailableDisabled"},
    {DependencyStatus::UnavailableInvalid, "UnavailableInvalid"},
    {DependencyStatus::UnavailableMissing, "UnavailableMissing"},
    {DependencyStatus::UnavailablePermission, "UnavailablePermission"},
    {DependencyStatus::UnavailableUpdateRequired, "UnavailableUpdateRequired"},
    {DependencyStatus::UnavailableUpdating, "UnavailableUpdating"},
    {DependencyStatus::UnavailableOther, "UnavailableOther"},
}};
}  // namespace

// Scans the table shared with ParseDependencyStatus, so a name written by one is read back by the
// other.
std::string_view ToString(DependencyStatus status) {
    for (const auto& [value, name] : kStatusNames) {
        if (value == status) return name;
    }
    return "UnavailableOther";
}

// The match is exact and case-sensitive: "Available" parses, "available" gives nullopt and leaves
// the fallback to the caller.
std::optional<DependencyStatus> ParseDependencyStatus(std::string_view text) {
    for (const auto& [value, name] : kStatusNames) {
        if (name == text) return value;
    }
    return std::nullopt;
}

LocalAnalyticsSdk::Settings LocalAnalyticsSdk::Settings::FromJson(const nlohmann::json& json) {
    Settings settings;
    // The default is itself a name in the table, so it parses without the warning below.
    auto status = SdkSettingsFile::Get<std::string>(json, "dependencyStatus", "Available");
    if (auto parsed = ParseDependencyStatus(status)) {
        settings.dependencyStatus = *parsed;
    } else {
        Log::Warning("[SDK] Unknown analytics dependency status '" + status + "'; using Available");
    }
    settings.throwOnLogEvent = SdkSettingsFile::Get(json, "throwOnLogEvent", false);
    return settings;
}

LocalAnalyticsSdk::Settings LocalAnalyticsSdk::Settings::Load(const std::filesystem::path& contentRoot) {
    return FromJson(SdkSettingsFile::Read("Analytics", contentRoot));
}

LocalAnalyticsSdk::LocalAnalyticsSdk(std::filesystem::path dataFolder, Settings settings)
    : dataFolder_(std::move(dataFolder)), settings_(settings) {}

Task<DependencyStatus> LocalAnalyticsSdk::CheckDependenciesAsync() {
    // The real check runs on a worker; only a copy of the answer crosses threads.
    DependencyStatus status = settings_.dependencyStatus;
    co_return co_await MainThread::RunInBackground<DependencyStatus>([status] { return status; });
}

void LocalAnalyticsSdk::LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters) {
    // Thrown before anything is built, so a refused event leaves neither a line in the file nor an
    // entry in events_.
    if (settings_.throwOnLogEvent) throw std::runtime_error("Analytics SDK failed to log " + std::string(name));
    // The clock is read once here, so the line and the in-memory record carry the same time.
    RecordedEvent event{std::string(name), std::move(parameters), WallClock::Current().UtcNow()};
    // Starting from an explicit array makes an event without parameters write "params":[] rather
    // than null.
    auto params = nlohmann::json::array();
    for (const auto& parameter : event.parameters) params.push_back({parameter.name, ToJson(parameter.value)});
    Append({{"event", event.name}, {"params", std::move(params)}, {"time", TimeFormat::FormatIso8601(event.time)}});
    events_.push_back(std::move(event));
}

void LocalAnalyticsSdk::SetUserProperty(std::string_view name, std::string_view value) {
    userProperties_[std::string(name)] = std::string(value);
    Append({{"user_property", name},
            {"value", value},
            {"time", TimeFormat::FormatIso8601(WallClock::Current().UtcNow())}});
}

nlohmann::json LocalAnalyticsSdk::ToJson(const AnalyticsValue& value) {
    // The JSON type follows the alternative the variant holds, so the number 50 is written as 50
    // and not as "50".
    return std::visit([](const auto& v) { return nlohmann::json(v); }, value);
}

void LocalAnalyticsSdk::Append(const nlohmann::json& line) {
    auto path = FilePath();
    std::error_code error;
    AtomicFile::CreateFolders(dataFolder_, error);
    // A folder in the file's place would refuse every line, launch after launch.
    if (std::filesystem::is_directory(std::filesystem::symlink_status(path, error))) {
        SafeRead::Quarantine(path, "a folder is in the file's place", "write");
    }
    std::ofstream out(path, std::ios::binary | std::ios::app);
    // Texts that are not valid UTF-8 are written with replacement characters rather than lost.
    out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    // Flushing before the check matters: a buffered line could otherwise fail in the destructor,
    // after the stream state was tested.
    out.flush();
    if (!out) Log::Error("[Analytics] Failed to append to " + path.string());
}

}  // namespace orvane
