#pragma once
// A row of stars: hovering lights the stars up to the one under the pointer, leaving goes back to
// the clicked count, and a click sets the count.
#include <vector>

#include "platform/tasks/Event.h"
#include "platform/tasks/Subscription.h"
#include "story/widgets/Star.h"

namespace orvane {

class StarsGroup {
public:
    explicit StarsGroup(std::vector<Star*> stars);

    int CountEnableStars() const { return countEnableStars_; }
    Event<int>& CountEnableStarsChangedEvent() { return countChanged_; }

    void OnStarEnter(int index);
    void OnStarExit(int index);
    void OnStarClick(int index);

    const std::vector<Star*>& Stars() const { return stars_; }

private:
    // Stars 0..count-1 lit, the rest unlit.
    void LightFirst(int count);

    std::vector<Star*> stars_;
    int countEnableStars_ = 0;
    Event<int> countChanged_;
    SubscriptionBag subscriptions_;
};

}  // namespace orvane
