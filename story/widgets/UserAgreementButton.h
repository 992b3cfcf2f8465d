/*
 * A button wired to itself: its constructor subscribes to its own click, and OpenUrl can also be
 * called directly.
 */
#pragma once
// Opens the policy text page.
#include <string>

#include "platform/tasks/Subscription.h"
#include "platform/ui/Button.h"

namespace orvane {

class UserAgreementButton final : public Button {
public:
    static constexpr const char* kPolicyPage = "https://orvane.example/policy.txt";

    explicit UserAgreementButton(std::string name);
    void OpenUrl();

private:
    Subscription click_;
};

}  // namespace orvane
