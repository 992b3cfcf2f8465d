#pragma once
// The dialog in front of an ad-gated choice: watch a rewarded video for it, yes or no.
// WaitResult asks until the player says no (false) or a video was watched to its reward (true).
// A video that fails to start, or that is closed before its reward, asks again; the asking is a
// loop, so a player who keeps trying does not deepen the stack.
#include <memory>
#include <string>

#include "platform/tasks/CancellationToken.h"
#include "platform/tasks/Subscription.h"
#include "platform/tasks/Task.h"
#include "platform/ui/Button.h"
#include "platform/vn/ManagedUI.h"

namespace orvane {

class ChoiceAdUI final : public ManagedUI {
public:
    static constexpr const char* kName = "ChoiceAdUI";

    explicit ChoiceAdUI(std::string name = kName);
    ~ChoiceAdUI() override;

    Task<bool> WaitResult(CancellationToken token = {});

    void OnYesButtonClick() { yesClick_ = true; }
    void OnNoButtonClick() { noClick_ = true; }

    Button& YesButton() { return *yesButton_; }
    Button& NoButton() { return *noButton_; }

private:
    // Starts a rewarded video and follows it to its reward or its end.
    Task<bool> WatchAdAsync(CancellationToken token);

    Button* yesButton_ = nullptr;
    Button* noButton_ = nullptr;
    bool noClick_ = false;
    bool yesClick_ = false;
    SubscriptionBag clicks_;
    std::shared_ptr<char> lifetime_ = std::make_shared<char>();
};

}  // namespace orvane
