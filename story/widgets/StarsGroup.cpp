/*
 * Redraws the whole row on each pointer event: entering star 2 lights stars 0 to 2, and leaving
 * falls back to the stored count, so a preview never changes that count.
 */
#include "story/widgets/StarsGroup.h"

namespace orvane {

StarsGroup::StarsGroup(std::vector<Star*> stars) : stars_(std::move(stars)) {
    for (int i = 0; i < static_cast<int>(stars_.size()); ++i) {
        // The handlers capture this, so the object must stay at its address while they are
        // subscribed.
        subscriptions_ += stars_[i]->PointerEnterEvent().Subscribe([this, i] { OnStarEnter(i); });
        subscriptions_ += stars_[i]->PointerExitEvent().Subscribe([this, i] { OnStarExit(i); });
        subscriptions_ += stars_[i]->PointerClickEvent().Subscribe([this, i] { OnStarClick(i); });
        stars_[i]->LightOff();
    }
}

void StarsGroup::LightFirst(int count) {
    for (int i = 0; i < static_cast<int>(stars_.size()); ++i) {
        if (i < count) stars_[i]->LightUp();
        else stars_[i]->LightOff();
    }
}

void StarsGroup::OnStarEnter(int index) { LightFirst(index + 1); }

void StarsGroup::OnStarExit(int) { LightFirst(countEnableStars_ > 0 ? countEnableStars_ : 0); }

void StarsGroup::OnStarClick(int index) {
    countEnableStars_ = index + 1;
    // Raised after the count is stored, so a listener reading CountEnableStars gets the new value.
    countChanged_.Raise(countEnableStars_);
}

}  // namespace orvane
