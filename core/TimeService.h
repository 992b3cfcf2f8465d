#pragma once
// The trusted clock. A loop asks the time sources, in order, for the network time, then waits
// 5 s of game time, until the service is destroyed. Between readings the clock is extrapolated
// on the monotonic frame clock (real time since start), so a device clock that jumps or a time
// zone cannot move it.
//
// Before the first reading LocalTime is the device's UTC clock and the clock is not trusted.
// CheckCorrectLocalTime holds while the last reading is younger than the configured window;
// otherwise it raises TimeLimitExceededEvent and answers false.
//
// A development offset is added to every reading from the next one on; it is kept in the global
// state in the constant time-span form ("01:00:00", "1.00:00:00").
//
// The sources are made by a factory: the web-header source of the configured address, unless the
// app installs another (the headless driver answers from the game's own wall clock).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/ITimeGet.h"
#include "core/TimeConfiguration.h"
#include "platform/engine/DateTime.h"
#include "platform/tasks/CancellationToken.h"
#include "platform/tasks/Event.h"
#include "platform/vn/EngineService.h"
#include "platform/vn/IStatefulService.h"

namespace orvane {

class TimeService final : public EngineService, public IStatefulService {
public:
    static constexpr double kCycleWaitSeconds = 5.0;

    struct GlobalState {
        std::string OverheadServerTime;
        NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(GlobalState, OverheadServerTime)
    };

    using SourceFactory = std::function<std::vector<std::unique_ptr<ITimeGet>>(const TimeConfiguration&)>;
    // Replaces the sources every later service is made with; reset between tests.
    static void SetSourceFactory(SourceFactory factory);

    // With the engine's TimeConfiguration.
    TimeService();
    explicit TimeService(const TimeConfiguration& configuration);
    ~TimeService() override;

    // Sources given before the service starts replace those of the factory (tests).
    void AddSource(std::unique_ptr<ITimeGet> source) { timeGetters_.push_back(std::move(source)); }

    Event<DateTime>& ServerTimeUpdatedEvent() { return serverTimeUpdated_; }
    Event<>& TimeLimitExceededEvent() { return timeLimitExceeded_; }

    // The last reading plus the development offset; the zero date before the first reading.
    DateTime LastServerTime() const { return lastServerTime_; }
    bool HasServerTime() const { return readAtSeconds_.has_value(); }
    // The server's UTC time now, extrapolated; the device's UTC clock before the first reading.
    DateTime LocalTime() const;
    // Whether LocalTime is vouched for now (raises TimeLimitExceededEvent when not).
    bool CheckCorrectLocalTime();
    // The same test without the event (for display).
    bool IsTrusted() const;

    int64_t MaxTicksDelta() const { return configuration_.MaxTicksDelta(); }
    const TimeConfiguration& Configuration() const { return configuration_; }

    TimeSpan OverheadServerTime() const { return overheadServerTime_; }
    void AddOverheadServerTime(TimeSpan span);
    void ResetOverheadServerTime();

    // Registers the sources and starts the loop; completes without waiting for a reading.
    Task<> InitializeAsync() override;
    void DestroyService() override;
    bool IsBoundTo(StoreKind kind) const override { return kind == StoreKind::Global; }
    void SaveServiceState(StateStore& store) override;
    void LoadServiceState(const StateStore& store) override;

private:
    Task<> LoopRequestServerTimeAsync(CancellationToken token);
    // One round over the sources; true when one answered.
    Task<bool> RequestOnceAsync(CancellationToken token);
    void StoreReading(DateTime serverTime);
    static double MonotonicSeconds();
    static void SaveGlobalState();

    const TimeConfiguration& configuration_;
    Event<DateTime> serverTimeUpdated_;
    Event<> timeLimitExceeded_;
    CancellationSource cts_;
    std::vector<std::unique_ptr<ITimeGet>> timeGetters_;
    TimeSpan overheadServerTime_{};
    DateTime lastServerTime_{};
    std::optional<double> readAtSeconds_;  // monotonic time of the last reading
    bool started_ = false;
    // Declared last so it expires first: the loop does not come back to a service that has gone.
    std::shared_ptr<char> lifetime_ = std::make_shared<char>();
};

}  // namespace orvane
