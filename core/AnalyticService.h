#pragma once
// The engine service the game reports analytics through. It holds the senders (the SDK sender,
// made when the service initializes) and hands every call to each of them in registration order.
// Callers look it up with Engine::TryGetService and skip their call when it is missing. It keeps
// no saved state.
#include <memory>
#include <string>
#include <vector>

#include "core/IAnalyticSender.h"
#include "platform/tasks/Task.h"
#include "platform/vn/EngineService.h"

namespace orvane {

class AnalyticService : public EngineService, public IAnalyticSender {
public:
    // Diagnostics: each call is also written to the log, with its arguments, before it is sent.
    bool EnableLogs = false;

    Task<> InitializeAsync() override;
    void ResetService() override {}
    void DestroyService() override {}

    void SendProgressEvent(const std::string& chapter, int progress) override;
    void SendChoice(const std::string& chapter, const std::string& group, const std::string& choice) override;
    void SendMinigameResult(const std::string& chapter, const std::string& minigame, MinigameResult result) override;
    void SendLoadingScreen(const std::string& eventLoadingScreen) override;
    void SendOtherEvent(const std::string& chapter, const std::string& group, const std::string& value) override;

    // Another back end after the ones already there; initialization starts the list afresh.
    void AddSender(std::shared_ptr<IAnalyticSender> sender);
    size_t SenderCount() const { return analyticSenders_.size(); }

private:
    template <class Call>
    void ForEachSender(const Call& call);

    std::vector<std::shared_ptr<IAnalyticSender>> analyticSenders_;
};

}  // namespace orvane
