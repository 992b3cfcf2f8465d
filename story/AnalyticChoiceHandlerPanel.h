#pragma once
// Reports every picked story choice to analytics: the chapter being played, the choice's group and
// its analytic id. One panel sits on each choice handler; Install() makes every handler that the
// choice handlers create from then on carry one.
#include "platform/tasks/Subscription.h"
#include "platform/vn/actors/ChoiceHandlerActor.h"

namespace orvane {

class ChoiceHandlerManager;

class AnalyticChoiceHandlerPanel {
public:
    explicit AnalyticChoiceHandlerPanel(ChoiceHandlerActor& handler);

    // Sends the choice when the analytics service exists; nothing else happens on a choice.
    void OnChoiceClick(const ChoiceState& choice);

    static void Install(ChoiceHandlerManager& handlers, const ChoiceButtonTemplates& templates);

private:
    Subscription picked_;
};

}  // namespace orvane
