#include "platform/vn/actors/ChoiceButton.h"

namespace orvane {

ChoiceButton::ChoiceButton(std::string name) : Button(std::move(name)) {
    label_ = &AddChild<Label>(kLabelName);
    click_ = OnClick().Subscribe([this] {
        auto keepAlive = weak_from_this().lock();
        OnClicked();
    });
}

void ChoiceButton::Initialize(const ChoiceState& choice) {
    choiceId_ = choice.id;
    label_->SetText(choice.summary);
    if (choice.buttonPosition) SetPosition(*choice.buttonPosition);
}

void ChoiceButton::ReportSelected() {
    // A copy: a listener may drop this button and its id with it.
    const std::string id = choiceId_;
    selected_.Raise(id);
}

}  // namespace orvane
