#pragma once
// What the game asks of the analytics SDK: a dependency check at start, events with ordered,
// typed parameters, and user properties.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/tasks/Task.h"

namespace orvane {

// Available is 0; every other status means the SDK cannot be used on this device.
enum class DependencyStatus {
    Available = 0,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther,
};

std::string_view ToString(DependencyStatus status);
std::optional<DependencyStatus> ParseDependencyStatus(std::string_view text);

using AnalyticsValue = std::variant<std::string, int64_t, double>;

struct AnalyticsParameter {
    std::string name;
    AnalyticsValue value;
    bool operator==(const AnalyticsParameter&) const = default;
};

class IAnalyticsSdk {
public:
    virtual ~IAnalyticsSdk() = default;

    // The check may finish on another thread; the task completes on the main thread.
    virtual Task<DependencyStatus> CheckDependenciesAsync() = 0;
    // Parameters are sent in the order given.
    virtual void LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters) = 0;
    virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;
};

}  // namespace orvane
