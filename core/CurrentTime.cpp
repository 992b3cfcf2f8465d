#include "core/CurrentTime.h"

#include "platform/engine/TimeFormat.h"
#include "platform/engine/WallClock.h"
#include "platform/tasks/Awaitables.h"

namespace orvane {

CurrentTime::CurrentTime(std::string name) : Label(std::move(name)) {
    ChangeTime();
    // Without a frame loop (a tree built for a test) the clock shows the time it was made.
    if (Scheduler::Current()) TickAsync(lifetime_.Token()).Forget();
}

CurrentTime::~CurrentTime() { lifetime_.Cancel(); }

void CurrentTime::ChangeTime() {
    const auto now = WallClock::Current().LocalNow().Local();
    SetText(TimeFormat::FormatTwoDigits(now.hour) + ":" + TimeFormat::FormatTwoDigits(now.minute));
}

Task<> CurrentTime::TickAsync(CancellationToken token) {
    bool stopped = co_await Delay(kFirstUpdateSeconds, token).OrCanceled();
    while (!stopped) {
        ChangeTime();
        stopped = co_await Delay(kUpdateSeconds, token).OrCanceled();
    }
}

}  // namespace orvane
