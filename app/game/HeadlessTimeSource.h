#pragma once
// The network clock of a headless run: the "server" answers with the game's own wall clock (which
// moves with the frames), shifted by --server-time; with --offline every request fails.
#include <optional>
#include <string_view>

#include "app/game/GameOptions.h"
#include "core/ITimeGet.h"

namespace orvane {

class HeadlessTimeSource final : public ITimeGet {
public:
    HeadlessTimeSource(TimeSpan shift, bool offline) : shift_(shift), offline_(offline) {}
    Task<std::optional<DateTime>> TryGetTime(CancellationToken token) override;

private:
    TimeSpan shift_;
    bool offline_;
};

// "+3h", "-90m", "45s", "2d", "-3600" (seconds) or the constant form "[-][d.]hh:mm:ss".
std::optional<TimeSpan> ParseServerTimeShift(std::string_view text);

// Installs the headless source as the network clock of every later TimeService. Throws
// std::invalid_argument for a --server-time that does not read.
void UseHeadlessTimeSource(const GameOptions& options);

}  // namespace orvane
