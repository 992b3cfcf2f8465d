#pragma once
// What the cards of bought chapters do when tapped: start, continue or restart, replay. Each is
// a flow that goes on after its card is gone. Restarts and replays cost 15 souls (the player
// confirms the payment); one that is not paid opens the RewardAds popup and changes nothing.
// Every action on a main chapter passes the diary gate first.
#include "core/Price.h"
#include "platform/tasks/Task.h"
#include "story/Chapter.h"

namespace orvane {

class ChapterActions {
public:
    static constexpr const char* kChapterWithoutAd = "CH0";
    static constexpr const char* kContinuePlacement = "continue_chapter";
    static constexpr const char* kContinueDialog = "ConfirmationCurrentChapterWithPrice";
    static constexpr const char* kReplayDialog = "ConfirmationBuyRerunChapter";
    static Price RestartPrice() { return Price(CurrencyType::SoulCurrency, 15); }

    static Task<> StartMainAsync(const Chapter& chapter);
    static Task<> StartSideAsync(const Chapter& chapter);
    static Task<> ContinueOrRestartMainAsync(const Chapter& chapter);
    static Task<> ContinueOrRestartSideAsync(const Chapter& chapter);
    static Task<> ReplayMainAsync(const Chapter& chapter, std::string message);
    static Task<> ReplaySideAsync(const Chapter& chapter, std::string message);
};

}  // namespace orvane
