#pragma once
// The button of an ad-gated choice: a click asks ChoiceAdUI for a rewarded video and picks the
// choice only once one was watched. Clicks while that question is open are ignored, so two quick
// taps cannot pick the choice twice.
#include "platform/tasks/Task.h"
#include "platform/vn/actors/ChoiceButton.h"

namespace orvane {

class AdsChoiceHandlerButton final : public ChoiceButton {
public:
    AdsChoiceHandlerButton() : ChoiceButton("AdsChoice") {}

    bool IsPending() const { return pending_; }

protected:
    void OnClicked() override;

private:
    Task<> AskAsync();

    bool pending_ = false;
};

}  // namespace orvane
