#pragma once
// A button that opens one community link and shows its reward until the link was used. A link
// outside the allowed list leaves the button switched off.
//
// Widgets: button "_button"; canvas group "_rewardGroup" with the label "_rewardText".
#include <optional>
#include <string>

#include "platform/tasks/Subscription.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "story/community/SocialNetworkData.h"

namespace orvane {

class SocialNetworkService;

class GoToSocialNetworkButton final : public Widget {
public:
    GoToSocialNetworkButton(std::string name, std::optional<SocialNetworkData> data, std::string caption);

    // Shows or hides the reward badge.
    void UpdateData();
    void OnClick();

    Button& GetButton() const { return *button_; }
    CanvasGroup& RewardGroup() const { return *rewardGroup_; }
    Label& RewardText() const { return *rewardText_; }

private:
    Button* button_;
    CanvasGroup* rewardGroup_;
    Label* rewardText_;
    std::optional<SocialNetworkData> data_;
    SocialNetworkService* socialNetworkService_ = nullptr;
    Subscription click_;
};

}  // namespace orvane
