#include "app/game/GameHost.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "app/game/BootstrapSettings.h"
#include "app/game/GameSetup.h"
#include "app/game/HeadlessTimeSource.h"
#include "app/game/QuotesDownloader.h"
#include "app/game/ScratchDataFolder.h"
#include "platform/engine/Application.h"
#include "platform/engine/DataFolder.h"
#include "platform/engine/DataFolderLock.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Log.h"
#include "platform/engine/ManualWallClock.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/World.h"
#include "platform/tasks/MainThread.h"
#include "platform/vn/Engine.h"
#include "platform/vn/EngineServices.h"
#include "platform/vn/ScriptPlayer.h"
#include "platform/vn/StateManager.h"

namespace orvane {

// Moves the manual wall clock with the frames, so countdowns run in headless play.
class GameHost::WallClockDriver final : public FrameListener {
public:
    explicit WallClockDriver(ManualWallClock& clock) : clock_(clock) {}
    void OnUpdate() override {
        clock_.Advance(TimeSpan(static_cast<int64_t>(Time::UnscaledDeltaTime() * 1e7 + 0.5)));
    }

private:
    ManualWallClock& clock_;
};

GameHost::GameHost(GameOptions options) : options_(std::move(options)) {
    if (options_.dataFolder) {
        std::filesystem::create_directories(*options_.dataFolder);
        DataFolder::SetPath(*options_.dataFolder);
    } else if (options_.script) {
        // Trying a script must not change the player's story, saves or preferences.
        scratch_ = std::make_unique<ScratchDataFolder>(DataFolder::Path());
        DataFolder::SetPath(scratch_->Path());
    }
    dataFolderLock_ = std::make_unique<DataFolderLock>(DataFolder::Path());
    if (options_.locale) Application::SetUiCulture(*options_.locale);
    Resources::SetRoot(options_.contentFolder);
    if (options_.seed) Random::Seed(*options_.seed);

    if (options_.headless) {
        clock_ = std::make_unique<ManualClock>();
        DateTime start = DateTime::FromUnixSeconds(0);
        if (options_.clock) {
            auto parsed = GameOptions::ParseClock(*options_.clock);
            if (!parsed) {
                throw std::invalid_argument("--clock needs an ISO 8601 date or time, not '" + *options_.clock + "'");
            }
            start = *parsed;
        } else {
            start = WallClock::Current().UtcNow();
        }
        wallClock_ = std::make_shared<ManualWallClock>(start, start.OffsetMinutes());
        WallClock::SetCurrent(wallClock_);
    } else {
        clock_ = std::make_unique<SteadyClock>();
    }
    loop_ = std::make_unique<FrameLoop>(*clock_);
    if (wallClock_) {
        wallClockDriver_ = std::make_unique<WallClockDriver>(*wallClock_);
        loop_->AddListener(wallClockDriver_.get());
    }
    world_ = std::make_unique<World>(*loop_);
}

GameHost::~GameHost() {
    Shutdown();
    if (wallClockDriver_) loop_->RemoveListener(wallClockDriver_.get());
    world_.reset();
    loop_.reset();
}

Task<> GameHost::StartAsync() {
    // Without content every later step would only warn, and the player would face a silent screen.
    std::error_code error;
    const auto& content = options_.contentFolder;
    if (!std::filesystem::is_directory(content, error)) {
        throw std::runtime_error("There is no content to show: the content folder " + content.string() + " does not exist");
    }
    if (std::filesystem::is_empty(content, error) || error) {
        throw std::runtime_error("There is no content to show: the content folder " + content.string() +
                                 (error ? " cannot be read: " + error.message() : std::string(" is empty")));
    }
    RegisterEngineServices(options_.contentFolder);
    // The script mode plays without the start-up and its settings; the switch alone makes it a test build.
    testBuild_ = options_.testBuild || (!options_.script && Engine::GetConfiguration<BootstrapSettings>().TestBuild);
    if (testBuild_) Engine::GetConfiguration<BootstrapSettings>().TestBuild = true;
    RegisterGame(testBuild_);
    if (options_.headless) UseHeadlessTimeSource(options_);
    UseQuotesDownloader(options_);
    if (options_.script) {
        // The game's services and commands, without its start-up: the script plays at once.
        started_ = true;
        co_await StartScriptAsync(*options_.script);
        co_return;
    }
    co_await StartGameAsync();
    if (options_.chapter) co_await StartChapterAsync(*options_.chapter);
    started_ = true;
}

void GameHost::Advance(int frames, double dt) {
    if (!options_.headless) throw std::logic_error("only a headless run is driven frame by frame");
    // Background writes land before each frame, as they would in the time a real frame takes;
    // a flow that awaits one (a save before a scene load) then goes on at the same frame in
    // every run.
    for (int frame = 0; frame < frames; ++frame) {
        MainThread::JoinWorkers();
        loop_->Advance(1, dt);
    }
}

bool GameHost::RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int frame = 0; frame < maxFrames; ++frame) {
        if (done()) return true;
        MainThread::JoinWorkers();
        Step();
    }
    return done();
}

void GameHost::Settle() {
    for (int frame = 0; frame < 100; ++frame) {
        MainThread::JoinWorkers();
        if (MainThread::PendingCount() == 0) return;
        Step();
    }
}

void GameHost::Step() {
    if (options_.headless) loop_->Advance();
    else loop_->Tick();
}

void GameHost::Shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    // The game saves what it must when it hears that the app is quitting.
    Application::Quit();
    if (auto* state = Engine::TryGetService<StateManager>()) state->FlushNow();
    PlayerPrefs::Save();
    Engine::Destroy();
    MainThread::JoinWorkers();
}

}  // namespace orvane
