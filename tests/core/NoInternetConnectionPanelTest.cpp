/*
 * Runs the no-connection panel inside a started engine whose only time source fails while a shared
 * flag is down. The test flips the flag, advances the frame loop and looks at the panel. The
 * source factory, the panel and the time service are all set up before the engine is initialized,
 * and the panel is fetched only afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>

#include "core/NoInternetConnectionPanel.h"
#include "core/TimeService.h"
#include "platform/vn/Engine.h"
#include "platform/vn/EngineServices.h"
#include "platform/vn/EngineTestFixture.h"
#include "platform/vn/UIManager.h"

namespace orvane {
namespace {

struct Network {
    bool up = false;
};

class SwitchableSource final : public ITimeGet {
public:
    explicit SwitchableSource(std::shared_ptr<Network> network) : network_(std::move(network)) {}
    Task<std::optional<DateTime>> TryGetTime(CancellationToken) override {
        if (!network_->up) throw std::runtime_error("offline");
        co_return DateTime::FromUnixSeconds(1'800'000'000);
    }

private:
    std::shared_ptr<Network> network_;
};

class NoInternetConnectionPanelTest : public testing::EngineFixture {
protected:
    NoInternetConnectionPanelTest() {
        // The factory captures its own shared pointer rather than the fixture, so it stays valid
        // however long it is kept. The test and each source it makes see the same flag.
        auto shared = network;
        TimeService::SetSourceFactory([shared](const TimeConfiguration&) {
            std::vector<std::unique_ptr<ITimeGet>> sources;
            sources.push_back(std::make_unique<SwitchableSource>(shared));
            return sources;
        });
        RegisterEngineServices(ContentRoot());
        UIManager::AddUI<NoInternetConnectionPanel>(NoInternetConnectionPanel::kDefaultName);
        Engine::AddService<TimeService>();
        Run(Engine::InitializeAsync());
        panel = Engine::GetService<UIManager>().GetUI<NoInternetConnectionPanel>();
    }
    ~NoInternetConnectionPanelTest() override {
        Settle();
        Engine::Destroy();
    }
    bool Shown() const { return panel->IsVisible() && panel->Loading().Enabled(); }

    std::shared_ptr<Network> network = std::make_shared<Network>();
    NoInternetConnectionPanel* panel = nullptr;
};

TEST_F(NoInternetConnectionPanelTest, ShownWhileNoServerTimeIsKnownAndWheneverTheClockIsStale) {
    EXPECT_TRUE(Shown()) << "no reading at start";
    network->up = true;
    // The reading at start failed. The service asks again every 5 s, so 5.1 s is just enough for
    // one successful reading.
    loop.AdvanceSeconds(5.1);
    EXPECT_FALSE(Shown()) << "the reading hides it";
    network->up = false;
    loop.AdvanceSeconds(120, 1.0);
    EXPECT_FALSE(Shown()) << "a stale clock shows nothing until somebody checks it";
    // This call is more than a query: the failed check is what brings the panel up, so the hidden
    // state has to be tested before it.
    EXPECT_FALSE(Engine::GetService<TimeService>().CheckCorrectLocalTime());
    EXPECT_TRUE(Shown());
}

}  // namespace
}  // namespace orvane
