#pragma once
// Analytics without a back end: every event is appended as one JSON line to "analytics.jsonl" in
// the data folder and kept in memory for tests.
//   {"event":"chapter_progress","params":[["chapter","Chapter1"],["progress",50]],"time":"2024-01-05T12:00:00+00:00"}
// User properties are appended the same way as {"user_property":name,"value":value,"time":...}.
// "time" is the wall clock's UTC time.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/DateTime.h"
#include "platform/sdk/IAnalyticsSdk.h"
#include "platform/sdk/SdkSettingsFile.h"

namespace orvane {

class LocalAnalyticsSdk final : public IAnalyticsSdk {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    struct Settings {
        DependencyStatus dependencyStatus = DependencyStatus::Available;
        // Makes LogEvent throw, for the game's failure path.
        bool throwOnLogEvent = false;

        static Settings FromJson(const nlohmann::json& json);
        static Settings Load(const std::filesystem::path& contentRoot = SdkSettingsFile::DefaultContentRoot());
    };

    struct RecordedEvent {
        std::string name;
        std::vector<AnalyticsParameter> parameters;
        DateTime time;
    };

    explicit LocalAnalyticsSdk(std::filesystem::path dataFolder, Settings settings = Settings::Load());

    Task<DependencyStatus> CheckDependenciesAsync() override;
    void LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters) override;
    void SetUserProperty(std::string_view name, std::string_view value) override;

    // Changes apply from the next call.
    Settings& GetSettings() { return settings_; }
    const std::vector<RecordedEvent>& Events() const { return events_; }
    const std::map<std::string, std::string>& UserProperties() const { return userProperties_; }
    std::filesystem::path FilePath() const { return dataFolder_ / kFileName; }

    static nlohmann::json ToJson(const AnalyticsValue& value);

private:
    void Append(const nlohmann::json& line);

    std::filesystem::path dataFolder_;
    Settings settings_;
    std::vector<RecordedEvent> events_;
    std::map<std::string, std::string> userProperties_;
};

}  // namespace orvane
