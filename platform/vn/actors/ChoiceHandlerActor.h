#pragma once
// A choice handler: the choices on offer, one button each (made from the choice's template).
// A pick, by HandleChoice() or by a button reporting its click, removes every choice of the
// handler and then raises ChoicePicked with the picked one; the caller runs its script and goto.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/tasks/Event.h"
#include "platform/tasks/Subscription.h"
#include "platform/vn/actors/Actor.h"
#include "platform/vn/actors/ChoiceButton.h"
#include "platform/vn/actors/ChoiceButtonTemplates.h"
#include "platform/vn/actors/ChoiceState.h"

namespace orvane {

class ChoiceHandlerActor : public Actor {
public:
    using IdGenerator = std::function<std::string()>;

    ChoiceHandlerActor(std::string id, const ChoiceButtonTemplates& templates, IdGenerator newId);

    // Gives the choice an id when it has none and makes its button. A second choice with an id
    // already on offer is refused (null) and logged.
    const ChoiceState* AddChoice(ChoiceState choice);
    bool RemoveChoice(std::string_view id);
    void RemoveAllChoices();
    std::vector<ChoiceState> GetChoices() const;
    const ChoiceState* TryGetChoice(std::string_view id) const;

    std::vector<ChoiceButton*> Buttons() const;
    ChoiceButton* TryGetButton(std::string_view choiceId) const;

    // False, with a warning, for an id that is not on offer.
    bool HandleChoice(std::string id);
    Event<const ChoiceState&>& ChoicePicked() { return choicePicked_; }

    // Adds {"choices": [...]} to the actor's state; loading makes the buttons anew.
    nlohmann::json SaveState() const override;
    void LoadState(const nlohmann::json& state) override;

private:
    struct Entry {
        ChoiceState choice;
        std::shared_ptr<ChoiceButton> button;
        Subscription selected;
    };

    const ChoiceButtonTemplates& templates_;
    IdGenerator newId_;
    std::vector<Entry> entries_;
    Event<const ChoiceState&> choicePicked_;
};

}  // namespace orvane
