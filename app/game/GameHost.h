#pragma once
// Owns what one run of the game needs: the clocks, the frame loop, the object world and the
// engine with every service. Headless runs use a manual clock that only moves when driven.
#include <functional>
#include <memory>

#include "app/game/GameOptions.h"
#include "platform/engine/Clock.h"
#include "platform/engine/FrameLoop.h"
#include "platform/tasks/Task.h"

namespace orvane {

class DataFolderLock;
class ManualWallClock;
class ScratchDataFolder;
class World;

class GameHost {
public:
    explicit GameHost(GameOptions options);
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    // Starts the engine and then the game (or the script named on the command line). Fails when
    // the content folder is missing or empty, and when the game has no first chapter to show.
    Task<> StartAsync();
    bool IsStarted() const { return started_; }
    // The developer menu and console are there (--test-build, or the start-up settings say so).
    bool IsTestBuild() const { return testBuild_; }

    // Manual clock only: runs frames of `dt` seconds; the wall clock moves with them, and the
    // background writes started so far land before each frame.
    void Advance(int frames, double dt = FrameLoop::kDefaultFrameSeconds);
    // Runs frames until `done` holds or `maxFrames` have passed; false when it never held.
    bool RunUntil(const std::function<bool()>& done, int maxFrames);
    // Lets background writes land.
    void Settle();
    // A clean quit: the app is told it is quitting, pending saves are written, the engine ends.
    void Shutdown();

    FrameLoop& Loop() { return *loop_; }
    const GameOptions& Options() const { return options_; }

private:
    class WallClockDriver;
    // One frame: a default-length frame on the manual clock, else one tick of the real clock.
    void Step();

    GameOptions options_;
    // Removed last, once nothing writes to it any more.
    std::unique_ptr<ScratchDataFolder> scratch_;
    // Held from the construction until every write has ended; a second game on the folder refuses.
    std::unique_ptr<DataFolderLock> dataFolderLock_;
    std::unique_ptr<Clock> clock_;
    std::shared_ptr<ManualWallClock> wallClock_;
    std::unique_ptr<FrameLoop> loop_;
    std::unique_ptr<WallClockDriver> wallClockDriver_;
    std::unique_ptr<World> world_;
    bool started_ = false;
    bool testBuild_ = false;
    bool shutDown_ = false;
};

}  // namespace orvane
