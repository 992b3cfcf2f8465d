/*
 * Ties one community link to a clickable button with a reward badge. The constructor builds the
 * widgets, then subscribes to clicks only if the link is allowed and the service exists. A click
 * goes to the service, after which the badge is redrawn from the service's record of used links.
 */
#include "story/community/GoToSocialNetworkButton.h"

#include "platform/vn/Engine.h"
#include "story/community/SocialNetworkService.h"

namespace orvane {

GoToSocialNetworkButton::GoToSocialNetworkButton(std::string name, std::optional<SocialNetworkData> data, std::string caption)
    : Widget(std::move(name)), data_(std::move(data)) {
    // The child widgets are made before the early returns below, because the accessors dereference
    // these pointers even for a button that is switched off.
    button_ = &AddChild<Button>("_button");
    button_->AddChild<Label>("Caption", std::move(caption));
    rewardGroup_ = &AddChild<CanvasGroup>("_rewardGroup");
    rewardText_ = &rewardGroup_->AddChild<Label>("_rewardText");
    if (!data_ || !SocialNetworkService::IsAllowed(data_->URL())) {
        SetActive(false);
        return;
    }
    socialNetworkService_ = Engine::TryGetService<SocialNetworkService>();
    if (!socialNetworkService_) return;
    click_ = button_->OnClick().Subscribe([this] { OnClick(); });
    UpdateData();
}

void GoToSocialNetworkButton::UpdateData() {
    if (!socialNetworkService_ || !data_) return;
    const bool used = socialNetworkService_->IsLinkUsed(*data_);
    rewardGroup_->SetAlpha(used ? 0.0f : 1.0f);
    rewardGroup_->SetActive(!used);
    if (!used) rewardText_->SetText("+" + std::to_string(data_->Reward().value) + "<sprite=0>");
}

void GoToSocialNetworkButton::OnClick() {
    if (!socialNetworkService_ || !data_) return;
    socialNetworkService_->GoToNetwork(*data_);
    UpdateData();
}

}  // namespace orvane
