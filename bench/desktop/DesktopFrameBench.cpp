// What the desktop front end costs: one frame of the main menu and of a dialogue line drawn at
// the full 1080 x 1920 reference by the software renderer, and, where a display exists (run it
// under xvfb-run), the time from opening the window to its first drawn frame, and to its first
// frame of the main menu on a later launch (which includes the start-up's own logo and pauses).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "app/desktop/DesktopWindow.h"
#include "app/desktop/PictureRenderer.h"
#include "app/desktop/PlayerActions.h"
#include "app/game/GameHost.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/StaticState.h"
#include "platform/vn/Engine.h"
#include "platform/vn/ScriptPlayer.h"
#include "platform/vn/UIManager.h"
#include "story/MainMenuUI.h"

namespace {

using namespace orvane;

class QuietSink final : public LogSink {
    void Write(LogLevel, std::string_view) override {}
};

std::filesystem::path FreshFolder(const char* name) {
    auto folder = std::filesystem::temp_directory_path() / (std::string("orvane-bench-") + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    return folder;
}

GameOptions Options(const std::filesystem::path& data, bool headless) {
    GameOptions options;
    options.headless = headless;
    options.dataFolder = data;
    options.contentFolder = ORVANE_CONTENT_DIR;
    options.seed = 1;
    if (headless) options.clock = "2026-12-27T10:00:00Z";
    return options;
}

// A headless game on its first line, then on its main menu.
void Frame(benchmark::State& state, bool mainMenu) {
    StaticState::ResetAll();
    Log::SetSink(std::make_shared<QuietSink>());
    auto data = FreshFolder("frame");
    {
        GameHost host(Options(data, true));
        auto start = host.StartAsync();
        host.RunUntil([&] { return start.IsCompleted(); }, 100000);
        host.RunUntil([] { return Engine::GetService<ScriptPlayer>().IsWaitingForInput(); }, 1200);
        if (mainMenu) {
            PlayerActions::Back();
            host.Advance(30);
            Engine::GetService<UIManager>().GetUI(MainMenuUI::kName)->Show();
            Engine::GetService<UIManager>().GetTitleUI()->Hide();
            host.Advance(30);
        }
        auto picture = PictureRenderer::Create(1080, 1920);
        picture->Draw();  // sprites and the first words are loaded once
        for (auto _ : state) picture->Draw();
        picture.reset();
        host.Shutdown();
    }
    std::filesystem::remove_all(data);
}

void MainMenuFrame(benchmark::State& state) { Frame(state, true); }
void DialogueLineFrame(benchmark::State& state) { Frame(state, false); }
BENCHMARK(MainMenuFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(DialogueLineFrame)->Unit(benchmark::kMillisecond);

// From making the game and opening its window to the first frame drawn and shown.
void WindowStartToFirstFrame(benchmark::State& state) {
    if (!DesktopWindow::HasDisplay()) {
        state.SkipWithError("no display; run under xvfb-run");
        return;
    }
    auto data = FreshFolder("first");
    for (auto _ : state) {
        StaticState::ResetAll();
        Log::SetSink(std::make_shared<QuietSink>());
        auto began = std::chrono::steady_clock::now();
        GameHost host(Options(data, false));
        auto window = DesktopWindow::Open(host);
        auto start = host.StartAsync();
        window->RunFrame();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
        host.Shutdown();
        window.reset();
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(WindowStartToFirstFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// A later launch (the main menu comes up): from opening the window to the first frame drawn
// with the main menu on screen.
void WindowStartToMainMenu(benchmark::State& state) {
    if (!DesktopWindow::HasDisplay()) {
        state.SkipWithError("no display; run under xvfb-run");
        return;
    }
    auto data = FreshFolder("window");
    StaticState::ResetAll();
    Log::SetSink(std::make_shared<QuietSink>());
    {
        GameHost first(Options(data, true));
        auto start = first.StartAsync();
        first.RunUntil([&] { return start.IsCompleted(); }, 100000);
        first.Shutdown();
    }
    for (auto _ : state) {
        StaticState::ResetAll();
        Log::SetSink(std::make_shared<QuietSink>());
        auto began = std::chrono::steady_clock::now();
        GameHost host(Options(data, false));
        auto window = DesktopWindow::Open(host);
        auto start = host.StartAsync();
        while (window->RunFrame()) {
            auto* ui = Engine::TryGetService<UIManager>();
            ManagedUI* menu = ui ? ui->GetUI(MainMenuUI::kName) : nullptr;
            if (menu && menu->IsVisible()) break;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
        host.Shutdown();
        window.reset();
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(WindowStartToMainMenu)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
