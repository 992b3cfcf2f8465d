// Orvane: the game's entry point. With a display the game opens its window; without one, or
// with --headless, it runs headless, reading driver commands from standard input (see the README).
#include <iostream>
#include <string>
#include <vector>

#include "app/desktop/DesktopWindow.h"
#include "app/desktop/PictureRenderer.h"
#include "app/game/GameHost.h"
#include "app/game/HeadlessDriver.h"
#include "platform/engine/Log.h"

namespace {

// The game in its window until it quits; the start runs while the window draws.
int RunWindow(orvane::GameHost& host) {
    auto window = orvane::DesktopWindow::Open(host);
    if (!window) return 1;
    auto start = host.StartAsync();
    bool started = false;
    while (window->RunFrame()) {
        if (!started && start.IsCompleted()) {
            started = true;
            start.Result();
        }
    }
    host.Shutdown();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace orvane;
    GameOptions options;
    try {
        options = GameOptions::Parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n' << GameOptions::Usage() << '\n';
        return 2;
    }
    if (options.renderFile) options.headless = true;
    if (!options.headless && !DesktopWindow::HasDisplay()) {
        std::cout << "No display found: playing in the terminal." << std::endl;
        options.headless = true;
    }
    try {
        GameHost host(options);
        if (!options.headless) return RunWindow(host);
        HeadlessDriver driver(host, std::cout);  // before the start, so the first printed line shows
        auto start = host.StartAsync();
        if (!host.RunUntil([&] { return start.IsCompleted(); }, 100000)) {
            Log::Error("The game did not start");
            return 1;
        }
        start.Result();
        driver.SetFrameRender(RenderFrameToPng);
        int code = driver.Run(std::cin);
        if (options.renderFile) {
            std::string error;
            if (!RenderFrameToPng(*options.renderFile, error)) {
                Log::Error("The frame was not drawn: " + error);
                code = 1;
            }
        }
        host.Shutdown();
        return code;
    } catch (const std::exception& error) {
        Log::Error(std::string("Orvane stopped: ") + error.what());
        return 1;
    }
}
