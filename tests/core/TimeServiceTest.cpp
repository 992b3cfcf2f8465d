/*
 * Tests a clock that trusts server readings instead of the device. A fake server supplies the
 * answers, and the device clock and the frame loop are moved by hand, together or apart. Start()
 * takes the first reading during initialization, and later ones come every 5 s as frames pass.
 * Between readings the time is the last reading plus the loop's elapsed time, and it counts as
 * correct only while that reading is within the configured window.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "core/TimeConfiguration.h"
#include "core/TimeService.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Log.h"
#include "platform/engine/ManualWallClock.h"
#include "platform/engine/TimeFormat.h"
#include "platform/engine/WallClock.h"
#include "platform/vn/StateStore.h"

namespace orvane {
namespace {

// The parsed result is dereferenced at once, so the text passed in must be valid ISO 8601.
DateTime At(const char* iso) { return *TimeFormat::ParseIso8601(iso); }

// A server whose answer the test sets: a time, nothing, or a failure.
struct FakeServer {
    std::optional<DateTime> time;
    bool fails = false;
    int requests = 0;
};

class FakeSource final : public ITimeGet {
public:
    explicit FakeSource(std::shared_ptr<FakeServer> server) : server_(std::move(server)) {}
    Task<std::optional<DateTime>> TryGetTime(CancellationToken) override {
        // Counted before the failure is thrown, so failed requests are included.
        ++server_->requests;
        if (server_->fails) throw std::runtime_error("no connection");
        co_return server_->time;
    }

private:
    std::shared_ptr<FakeServer> server_;
};

class TimeServiceTest : public ::testing::Test {
protected:
    TimeServiceTest() {
        // The device sits three hours east of UTC, its clock set an hour wrong.
        WallClock::SetCurrent(device);
        // The window is in ticks of 100 ns, ten million to the second. At 20 s it spans several 5
        // s cycles, so a single failed request does not make the clock stale.
        configuration._maxTicksDelta = 20 * 10'000'000;  // 20 s
    }

    void Start() {
        service = std::make_unique<TimeService>(configuration);
        service->AddSource(std::make_unique<FakeSource>(server));
        updates = 0;
        // Subscribed before initialization, because the first reading already raises the event:
        // the tests expect one update straight after Start().
        updated = service->ServerTimeUpdatedEvent().Subscribe([this](DateTime) { ++updates; });
        exceeded = service->TimeLimitExceededEvent().Subscribe([this] { ++limitsExceeded; });
        // Not awaited: the first request is made within this call, and the following cycles need
        // frames from the loop.
        auto started = service->InitializeAsync();
    }
    // Frames of 1 s, moving the device clock with them.
    void Seconds(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            // The device clock and the loop move by the same second, as on a device nobody tampers
            // with. Tests that need them to disagree advance just one of them.
            device->Advance(std::chrono::seconds(1));
            loop.Advance(1, 1.0);
        }
    }

    // Declared before the loop, which is constructed from it; members are initialized in this
    // order.
    ManualClock clock;
    FrameLoop loop{clock};
    std::shared_ptr<ManualWallClock> device = std::make_shared<ManualWallClock>(At("2026-12-27T11:00:00Z"), 180);
    std::shared_ptr<FakeServer> server = std::make_shared<FakeServer>();
    TimeConfiguration configuration;
    std::unique_ptr<TimeService> service;
    // Both subscriptions are declared after the service, so they are destroyed before it.
    Subscription updated;
    Subscription exceeded;
    int updates = 0;
    int limitsExceeded = 0;
};

TEST_F(TimeServiceTest, BeforeTheFirstReadingTheDeviceUtcClockIsShownAndNotTrusted) {
    server->fails = true;
    Start();
    // A default DateTime marks that no reading has come yet.
    EXPECT_EQ(service->LastServerTime(), DateTime{});
    EXPECT_EQ(service->LocalTime(), At("2026-12-27T11:00:00Z"));
    EXPECT_EQ(service->LocalTime().OffsetMinutes(), 0) << "UTC, not the device's zone";
    EXPECT_FALSE(service->CheckCorrectLocalTime());
    // The event is raised by the failed check, not by the failed request.
    EXPECT_EQ(limitsExceeded, 1);
}

TEST_F(TimeServiceTest, AReadingIsExtrapolatedOnTheMonotonicClockWhateverTheDeviceClockDoes) {
    server->time = At("2026-12-27T10:00:00Z");
    Start();
    ASSERT_EQ(updates, 1);
    EXPECT_EQ(service->LastServerTime(), At("2026-12-27T10:00:00Z"));
    // The player moves the device clock a day ahead: the trusted clock does not follow.
    device->Advance(std::chrono::hours(24));
    // One frame of 2 s turns the reading of 10:00:00 into 10:00:02, while the device is a whole
    // day ahead.
    loop.Advance(1, 2.0);
    EXPECT_EQ(service->LocalTime(), At("2026-12-27T10:00:02Z"));
    EXPECT_TRUE(service->CheckCorrectLocalTime());
    EXPECT_EQ(limitsExceeded, 0);
}

TEST_F(TimeServiceTest, TheLoopReadsOnceACycleAndAStaleClockIsReportedUntilTheNextReading) {
    server->time = At("2026-12-27T10:00:00Z");
    Start();
    Seconds(5);
    EXPECT_EQ(server->requests, 2) << "a request, then one every 5 s";
    server->fails = true;
    // The last good reading came at second 5. At second 30 it is 25 s old, past the 20 s window,
    // although requests went on failing every cycle.
    Seconds(25);
    EXPECT_FALSE(service->CheckCorrectLocalTime()) << "the last reading is older than the window";
    EXPECT_EQ(limitsExceeded, 1);
    EXPECT_EQ(service->LastServerTime(), At("2026-12-27T10:00:00Z")) << "a failed cycle keeps the reading";
    server->fails = false;
    server->time = At("2026-12-27T12:00:00Z");
    Seconds(5);
    EXPECT_TRUE(service->CheckCorrectLocalTime());
}

TEST_F(TimeServiceTest, TheDevelopmentOffsetShiftsTheNextReadingAndIsKeptAsATimeSpan) {
    server->time = At("2026-12-27T10:00:00Z");
    Start();
    // The two calls add up to 2 h, so the next reading of 10:00 becomes 12:00.
    service->AddOverheadServerTime(std::chrono::hours(1));
    service->AddOverheadServerTime(std::chrono::hours(1));
    EXPECT_EQ(service->LastServerTime(), At("2026-12-27T10:00:00Z")) << "only from the next reading on";
    Seconds(5);
    EXPECT_EQ(service->LastServerTime(), At("2026-12-27T12:00:00Z"));

    StateStore store(StoreKind::Global);
    service->SaveServiceState(store);
    EXPECT_EQ(store.TryGetRecord<TimeService::GlobalState>()->OverheadServerTime, "02:00:00");
    service->ResetOverheadServerTime();
    service->SaveServiceState(store);
    EXPECT_EQ(store.TryGetRecord<TimeService::GlobalState>()->OverheadServerTime, "00:00:00");

    // The part before the dot is days, so this text loads as 24 h.
    store.SetRecord(TimeService::GlobalState{"1.00:00:00"});
    service->LoadServiceState(store);
    EXPECT_EQ(service->OverheadServerTime(), std::chrono::hours(24));
    // The 24 h loaded just before must not survive a text that cannot be read.
    store.SetRecord(TimeService::GlobalState{"soon"});
    service->LoadServiceState(store);
    EXPECT_EQ(service->OverheadServerTime(), TimeSpan::zero()) << "a text that does not read loads as zero";
}

TEST_F(TimeServiceTest, TheLoopEndsWhenTheServiceIsDestroyed) {
    server->time = At("2026-12-27T10:00:00Z");
    Start();
    service->DestroyService();
    // Twelve seconds would hold two more cycles, at 5 s and 10 s, so a count of 1 shows that the
    // loop has stopped.
    Seconds(12);
    EXPECT_EQ(server->requests, 1);
    service.reset();
    Seconds(6);  // a wait that was running resumes into nothing
}

struct WindowCase {
    const char* json;
    int32_t expectedTicks;
    bool refused;
};

TEST(TimeConfigurationTest, AWindowShorterThanOneCycleIsRefusedAtLoad) {
    // Ten million ticks are 1 s, shorter than the 5 s cycle, so a clock with that window would go
    // stale between two good readings. A hundred million are 10 s and are accepted. Four thousand
    // million do not fit an int32_t. A missing value is reported like a bad one, and each refusal
    // falls back to the default.
    const WindowCase cases[] = {
        {R"({})", TimeConfiguration::kDefaultTicksDelta, true},
        {R"({"_maxTicksDelta": 0})", TimeConfiguration::kDefaultTicksDelta, true},
        {R"({"_maxTicksDelta": 10000000})", TimeConfiguration::kDefaultTicksDelta, true},
        {R"({"_maxTicksDelta": 4000000000})", TimeConfiguration::kDefaultTicksDelta, true},
        {R"({"_maxTicksDelta": 100000000})", 100000000, false},
    };
    for (const auto& c : cases) {
        // A new capture for each case, opened before the load, so the error count covers that case
        // alone.
        ScopedLogCapture log;
        TimeConfiguration configuration;
        nlohmann::json::parse(c.json).get_to(configuration);
        EXPECT_EQ(configuration.MaxTicksDelta(), c.expectedTicks) << c.json;
        EXPECT_EQ(log->Count(LogLevel::Error), c.refused ? 1u : 0u) << c.json;
    }
}

}  // namespace
}  // namespace orvane
