/*
 * The constructor ties the button's own click to OpenUrl, which hands a fixed address to the
 * platform.
 */
#include "story/widgets/UserAgreementButton.h"

#include "platform/engine/Application.h"

namespace orvane {

UserAgreementButton::UserAgreementButton(std::string name) : Button(std::move(name)) {
    click_ = OnClick().Subscribe([this] { OpenUrl(); });
}

void UserAgreementButton::OpenUrl() { Application::OpenURL(kPolicyPage); }

}  // namespace orvane
