// Orvane: starts the frame loop on the real clock.
#include <string>

#include "platform/engine/FrameLoop.h"
#include "platform/engine/Log.h"

int main(int argc, char** argv) {
    using namespace orvane;
    (void)argc;
    (void)argv;
    SteadyClock clock;
    FrameLoop loop(clock);
    Log::Info("Orvane started");
    loop.Tick();
    Log::Info("Orvane stopped");
    return 0;
}
