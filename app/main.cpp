// Orvane: the game's entry point. Without a window front end the game runs headless, reading
// driver commands from standard input (see the README).
#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/game/GameHost.h"
#include "app/game/HeadlessDriver.h"
#include "app/game/InterruptibleInput.h"
#include "app/game/QuitSignals.h"
#include "platform/engine/Log.h"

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
    options.headless = true;  // the only front end so far
    QuitSignals::Install();
    try {
        GameHost host(options);
        HeadlessDriver driver(host, std::cout);  // before the start, so the first printed line shows
        driver.SetInteractive(::isatty(STDIN_FILENO) == 1);
        auto start = host.StartAsync();
        if (!host.RunUntil([&] { return start.IsCompleted(); }, 100000)) {
            Log::Error("The game did not start");
            return 1;
        }
        start.Result();
        InterruptibleInput input(STDIN_FILENO, [] { return QuitSignals::Requested(); });
        std::istream in(&input);
        int code = driver.Run(in);
        host.Shutdown();
        if (int signal = QuitSignals::Received()) return 128 + signal;
        return code;
    } catch (const std::exception& error) {
        Log::Error(std::string("Orvane stopped: ") + error.what());
        return 1;
    }
}
