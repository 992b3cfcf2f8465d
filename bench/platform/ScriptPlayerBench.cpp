// Lines a second the script player gets through with skip on, over as many frames as it takes.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "platform/engine/DataFolder.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Log.h"
#include "platform/engine/StaticState.h"
#include "platform/tasks/MainThread.h"
#include "platform/vn/Engine.h"
#include "platform/vn/EngineServices.h"
#include "platform/vn/ScriptPlayer.h"

namespace {

using namespace orvane;

// Drops log lines so that writing them does not weigh on the measured time.
class NullSink : public LogSink {
    void Write(LogLevel, std::string_view) override {}
};

// Each block is ten lines, so 10,000 blocks make 100,000. Counting x from 0, blocks 0 to 4999
// bring it to at most 5000 and take the else branch; block 5000 makes it 5001 and takes the first,
// so both branches are exercised.
std::filesystem::path WriteScript(const std::filesystem::path& root, int blocks) {
    std::filesystem::create_directories(root / "scripts");
    std::ofstream out(root / "scripts" / "Long.script");
    for (int i = 0; i < blocks; ++i) {
        out << "# block" << i << "\n"
            << "Ann: A line of dialogue, number " << i << ".\n"
            << "@set x += 1\n"
            << "@if x > 5000\n"
            << "A late block.\n"
            << "@else\n"
            << "An early block.\n"
            << "@endif\n"
            << "@char Ann.Smile pos:30,50\n"
            << "Narration without an author.\n";
    }
    return root;
}

void SkippedScriptLines(benchmark::State& state) {
    // The random suffix keeps runs at the same time out of each other's folders.
    auto root = std::filesystem::temp_directory_path() / ("orvane-bench-" + std::to_string(std::random_device{}()));
    constexpr int kBlocks = 10000;
    WriteScript(root / "content", kBlocks);
    DataFolder::SetPath(root / "data");
    Log::SetSink(std::make_shared<NullSink>());
    {
        ManualClock clock;
        FrameLoop loop(clock);
        RegisterEngineServices(root / "content");
        auto start = Engine::InitializeAsync();
        // Start-up needs frames to go on, and at most 100 are given; workers are joined before
        // each so that background work is done when it runs.
        for (int i = 0; i < 100 && !start.IsCompleted(); ++i) {
            MainThread::JoinWorkers();
            loop.Advance();
        }
        auto& player = Engine::GetService<ScriptPlayer>();
        player.SetSkipActive(true);
        size_t lines = 0;
        for (auto _ : state) {
            auto play = player.PreloadAndPlayAsync("Long");
            // The player gives the frame back after its budget of commands; frames go on until the end.
            for (int frame = 0; player.IsPlaying(); ++frame) {
                if (frame == 1000) {
                    state.SkipWithError("the script did not finish within 1000 frames");
                    break;
                }
                loop.Advance();
            }
            // Counts the whole script, both branches of each condition included, although a block
            // runs only one of them.
            lines += player.PlayedScript()->Lines().size();
        }
        state.counters["lines_per_second"] = benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kIsRate);
        // The engine goes while the loop and clock it ran on still exist; the inner scope ends
        // them before the static state is reset.
        Engine::Destroy();
    }
    StaticState::ResetAll();
    std::filesystem::remove_all(root);
}
BENCHMARK(SkippedScriptLines)->Unit(benchmark::kMillisecond);

}  // namespace
