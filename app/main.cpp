// Orvane: the game's entry point. Without a window front end the game runs headless, reading
// driver commands from standard input (see the README).
#include <iostream>
#include <string>
#include <vector>

#include "app/desktop/PictureRenderer.h"
#include "app/game/GameHost.h"
#include "app/game/HeadlessDriver.h"
#include "platform/engine/Log.h"

int main(int argc, char** argv) {
    using namespace orvane;
    GameOptions options;
    try {
        options = GameOptions::Parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n' << GameOptions::Usage() << '\n';
        return 2;
    }
    options.headless = true;  // the only front end so far
    try {
        GameHost host(options);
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
