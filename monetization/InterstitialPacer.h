#pragma once
// Paces the interstitials the game asks for at set moments (a chapter's end, continuing a
// chapter): none in the first 120 s of real time after start, then at most one every 240 s.
// Before the ad the premium club may show its countdown and sell the club instead.
#include <functional>
#include <string>

#include "platform/tasks/Task.h"

namespace orvane {

class InterstitialPacer {
public:
    static constexpr double GraceSeconds = 120;
    static constexpr double MinIntervalSeconds = 240;

    // The pre-ad countdown for a placement: false when the player took the offer instead of
    // the ad. Until the premium club sets one, the answer is yes at once.
    using AdCountdown = std::function<Task<bool>(std::string placement)>;

    // Real time since start is at least GraceSeconds and since the last paced interstitial at
    // least MinIntervalSeconds. Reading it changes nothing.
    static bool IsDue();
    // True when an interstitial was started. A request that passes the checks counts as the last
    // paced one even when the countdown then declines the ad.
    static Task<bool> TryShowAsync(std::string placement);

    // Null restores the default answer.
    static void SetAdCountdown(AdCountdown countdown);
};

}  // namespace orvane
