/*
 * Passes each analytics call on to a list of back ends. A send method writes the call to the log
 * if asked, then wraps it in a lambda that ForEachSender runs on one sender after another. This
 * happens on the caller's stack, so a slow sender holds up the caller. Initialization replaces the
 * list, so further senders have to be added after it.
 */
#include "core/AnalyticService.h"

#include <exception>

#include "core/SdkAnalyticSender.h"
#include "platform/engine/Log.h"

namespace orvane {

Task<> AnalyticService::InitializeAsync() {
    // Cleared first so that a second initialization does not leave two SDK senders, each reporting
    // the same event.
    analyticSenders_.clear();
    analyticSenders_.push_back(std::make_shared<SdkAnalyticSender>());
    co_return;
}

void AnalyticService::AddSender(std::shared_ptr<IAnalyticSender> sender) {
    // A null sender is dropped here because ForEachSender dereferences the entries without a
    // check.
    if (sender) analyticSenders_.push_back(std::move(sender));
}

template <class Call>
void AnalyticService::ForEachSender(const Call& call) {
    // A copy: a sender that registers another mid-call does not move the list under us.
    auto senders = analyticSenders_;
    // The copied pointers also keep each sender alive through the loop; one added meanwhile gets
    // its first call with the next event.
    for (const auto& sender : senders) {
        // One broken back end neither stops the others nor reaches the game.
        try {
            call(*sender);
        } catch (const std::exception& error) {
            Log::Warning(std::string("[Analytics] A sender failed: ") + error.what());
        }
    }
}

void AnalyticService::SendProgressEvent(const std::string& chapter, int progress) {
    if (EnableLogs) Log::Info("[Analytics] SendProgressEvent: " + chapter + ", " + std::to_string(progress));
    ForEachSender([&](IAnalyticSender& sender) { sender.SendProgressEvent(chapter, progress); });
}

void AnalyticService::SendChoice(const std::string& chapter, const std::string& group, const std::string& choice) {
    if (EnableLogs) Log::Info("[Analytics] SendChoice: " + chapter + ", " + group + ", " + choice);
    ForEachSender([&](IAnalyticSender& sender) { sender.SendChoice(chapter, group, choice); });
}

void AnalyticService::SendMinigameResult(const std::string& chapter, const std::string& minigame,
                                         MinigameResult result) {
    if (EnableLogs) Log::Info("[Analytics] SendMinigameResult: " + chapter + ", " + minigame + ", " + ToString(result));
    ForEachSender([&](IAnalyticSender& sender) { sender.SendMinigameResult(chapter, minigame, result); });
}

void AnalyticService::SendLoadingScreen(const std::string& eventLoadingScreen) {
    if (EnableLogs) Log::Info("[Analytics] SendLoadingScreen: " + eventLoadingScreen);
    ForEachSender([&](IAnalyticSender& sender) { sender.SendLoadingScreen(eventLoadingScreen); });
}

void AnalyticService::SendOtherEvent(const std::string& chapter, const std::string& group, const std::string& value) {
    if (EnableLogs) Log::Info("[Analytics] SendOtherEvent: " + chapter + ", " + group + ", " + value);
    ForEachSender([&](IAnalyticSender& sender) { sender.SendOtherEvent(chapter, group, value); });
}

}  // namespace orvane
