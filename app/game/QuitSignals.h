#pragma once
// SIGINT, SIGTERM and SIGHUP ask the game to quit instead of killing it, so the quit path runs
// and saves; SIGPIPE is ignored, so a closed standard output shows up as a failed write. The
// handlers only set a flag that the driver polls. They are installed without SA_RESTART, so a
// signal also interrupts a blocking read.
namespace orvane {

class QuitSignals {
public:
    static void Install();
    // The signal that asked to quit, 0 when none has.
    static int Received();
    static bool Requested() { return Received() != 0; }
    // Forgets a received signal (tests).
    static void Reset();
};

}  // namespace orvane
