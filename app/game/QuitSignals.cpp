/*
 * Records the latest quit signal in one flag that ordinary code reads later and can clear.
 */
#include "app/game/QuitSignals.h"

#include <signal.h>

#include <csignal>
#include <initializer_list>

namespace orvane {

namespace {

volatile std::sig_atomic_t received = 0;

// A plain store to a volatile sig_atomic_t is among the few things a handler may do; logging or
// allocating here could deadlock.
extern "C" void OnQuitSignal(int signal) { received = signal; }

}  // namespace

void QuitSignals::Install() {
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, nullptr);
}

int QuitSignals::Received() { return received; }

void QuitSignals::Reset() { received = 0; }

}  // namespace orvane
