#pragma once
// One analytics back end. The game reports through AnalyticService, which hands every call to
// each registered sender in turn.
#include <string>

#include "minigames/MinigameResult.h"

namespace orvane {

class IAnalyticSender {
public:
    virtual ~IAnalyticSender() = default;

    // `progress` is a percentage: 0 at a chapter's start, 100 at its end.
    virtual void SendProgressEvent(const std::string& chapter, int progress) = 0;
    virtual void SendChoice(const std::string& chapter, const std::string& group, const std::string& choice) = 0;
    virtual void SendMinigameResult(const std::string& chapter, const std::string& minigame, MinigameResult result) = 0;
    virtual void SendLoadingScreen(const std::string& eventLoadingScreen) = 0;
    virtual void SendOtherEvent(const std::string& chapter, const std::string& group, const std::string& value) = 0;
};

}  // namespace orvane
