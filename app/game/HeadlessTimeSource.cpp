/*
 * Turns the server time option into a shift once, at install time, and gives later time services a
 * source that answers with the wall clock plus that shift, or fails when offline.
 */
#include "app/game/HeadlessTimeSource.h"

#include <charconv>
#include <stdexcept>

#include "core/TimeService.h"
#include "platform/engine/TimeFormat.h"
#include "platform/engine/WallClock.h"

namespace orvane {

Task<std::optional<DateTime>> HeadlessTimeSource::TryGetTime(CancellationToken) {
    // Thrown inside the coroutine body, so the failure goes to the Task's promise and not straight
    // to the caller.
    if (offline_) throw std::runtime_error("offline");
    co_return (WallClock::Current().UtcNow() + shift_).ToUtc();
}

std::optional<TimeSpan> ParseServerTimeShift(std::string_view text) {
    if (text.find(':') != std::string_view::npos) return TimeFormat::ParseTimeSpan(text);
    if (text.empty()) return std::nullopt;
    // A bare number counts as seconds. "-90m" becomes unit 60 and amount -90, which gives -5400
    // seconds.
    int64_t unit = 1;
    switch (text.back()) {
        case 's': unit = 1; text.remove_suffix(1); break;
        case 'm': unit = 60; text.remove_suffix(1); break;
        case 'h': unit = 3600; text.remove_suffix(1); break;
        case 'd': unit = 86400; text.remove_suffix(1); break;
        default: break;
    }
    // std::from_chars accepts a leading minus but not a plus, so the plus has to go first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int64_t amount = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), amount);
    // The whole rest must be digits: "1.5h" stops at the dot and "h" leaves nothing, so both give
    // nullopt.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return std::chrono::seconds(amount * unit);
}

void UseHeadlessTimeSource(const GameOptions& options) {
    TimeSpan shift{};
    if (options.serverTime) {
        auto parsed = ParseServerTimeShift(*options.serverTime);
        if (!parsed) throw std::invalid_argument("--server-time needs an offset such as +3h or 01:00:00, not '" + *options.serverTime + "'");
        shift = *parsed;
    }
    const bool offline = options.offline;
    // Captures plain values, because the factory can run after the options are gone.
    TimeService::SetSourceFactory([shift, offline](const TimeConfiguration&) {
        std::vector<std::unique_ptr<ITimeGet>> sources;
        sources.push_back(std::make_unique<HeadlessTimeSource>(shift, offline));
        return sources;
    });
}

}  // namespace orvane
