#pragma once
// The button that shows one choice. Initialize() fills it from the choice; a click reaches
// OnClicked(), which by default reports the choice picked through Selected. A game button that
// must check something first (a price, an ad) overrides OnClicked() and calls ReportSelected()
// only when the pick goes through. The button stays alive until its click handling returns,
// even when the pick removes it from its handler.
#include <memory>
#include <string>

#include "platform/tasks/Event.h"
#include "platform/tasks/Subscription.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/vn/actors/ChoiceState.h"

namespace orvane {

class ChoiceButton : public Button, public std::enable_shared_from_this<ChoiceButton> {
public:
    static constexpr const char* kLabelName = "Text";

    explicit ChoiceButton(std::string name);

    // Sets the label to the summary, remembers the choice id, and places the button when the
    // choice has a position.
    virtual void Initialize(const ChoiceState& choice);

    const std::string& ChoiceId() const { return choiceId_; }
    Label& SummaryLabel() { return *label_; }
    const Label& SummaryLabel() const { return *label_; }

    // Raised with the choice id when the button reports its choice picked.
    Event<const std::string&>& Selected() { return selected_; }

protected:
    virtual void OnClicked() { ReportSelected(); }
    void ReportSelected();

private:
    std::string choiceId_;
    Label* label_ = nullptr;
    Event<const std::string&> selected_;
    Subscription click_;
};

}  // namespace orvane
