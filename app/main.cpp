// Orvane: the game's entry point. With a display the game opens its window; without one, or
// with --headless, it runs headless, reading driver commands from standard input (see the README).
#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/desktop/DesktopWindow.h"
#include "app/desktop/PictureRenderer.h"
#include "app/desktop/PlayerActions.h"
#include "app/game/GameHost.h"
#include "app/game/HeadlessDriver.h"
#include "app/game/InterruptibleInput.h"
#include "app/game/QuitSignals.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"

namespace {

// The game in its window until it quits; the start runs while the window draws. A quit signal
// takes the same way out as the close button.
int RunWindow(orvane::GameHost& host) {
    using namespace orvane;
    auto window = DesktopWindow::Open(host);
    if (!window) return 1;
    auto start = host.StartAsync();
    bool started = false;
    while (true) {
        if (QuitSignals::Requested() && !Application::IsQuitting()) Application::Quit();
        if (!window->RunFrame()) break;
        if (!started && start.IsCompleted()) {
            started = true;
            start.Result();
        }
    }
    host.Shutdown();
    if (int signal = QuitSignals::Received()) return 128 + signal;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace orvane;
    GameOptions options;
    try {
        options = GameOptions::Parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& error) {
        std::cerr << "orvane: " << error.what() << '\n' << GameOptions::Usage() << '\n';
        return 2;
    }
    if (options.help || options.version) {
        std::cout << (options.help ? GameOptions::Usage() : GameOptions::Version()) << '\n';
        return 0;
    }
    if (options.renderFile) options.headless = true;
    if (!options.headless && !DesktopWindow::HasDisplay()) {
        std::cout << "No display found: playing in the terminal." << std::endl;
        options.headless = true;
    }
    QuitSignals::Install();
    try {
        GameHost host(options);
        if (!options.headless) return RunWindow(host);
        HeadlessDriver driver(host, std::cout);  // before the start, so the first printed line shows
        driver.SetInteractive(::isatty(STDIN_FILENO) == 1);
        auto start = host.StartAsync();
        if (!host.RunUntil([&] { return start.IsCompleted(); }, 100000)) {
            Log::Error("The game did not start");
            return 1;
        }
        start.Result();
        driver.SetFrameRender(RenderFrameToPng);
        driver.SetBackAction(PlayerActions::Back);
        InterruptibleInput input(STDIN_FILENO, [] { return QuitSignals::Requested(); });
        std::istream in(&input);
        int code = driver.Run(in);
        if (options.renderFile) {
            std::string error;
            if (!RenderFrameToPng(*options.renderFile, error)) {
                Log::Error("The frame was not drawn: " + error);
                code = 1;
            }
        }
        host.Shutdown();
        if (int signal = QuitSignals::Received()) return 128 + signal;
        return code;
    } catch (const std::exception& error) {
        Log::Error(std::string("Orvane stopped: ") + error.what());
        return 1;
    }
}
