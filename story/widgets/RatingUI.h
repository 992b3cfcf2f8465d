#pragma once
// The star-rating dialog of the `rating` command: five stars, "_sendRatingButton" and
// "_cancelButton". Send raises SendRatingEvent with the clicked count and, for four or five
// stars, opens the app's store page. The dialog neither hides itself nor forgets the count.
#include <memory>
#include <string>

#include "platform/tasks/Event.h"
#include "platform/tasks/Subscription.h"
#include "platform/ui/Button.h"
#include "platform/vn/ManagedUI.h"
#include "story/widgets/StarsGroup.h"

namespace orvane {

class RatingUI final : public ManagedUI {
public:
    static constexpr const char* kDefaultName = "RatingUI";
    static constexpr int kStarCount = 5;
    static constexpr const char* kStorePage = "https://play.google.com/store/apps/details?id=visual.novel.orvane";

    explicit RatingUI(std::string name = kDefaultName);

    Event<int>& SendRatingEvent() { return sendRating_; }
    Event<>& CancelEvent() { return cancel_; }

    void OnSendRatingButtonClick();
    void OnCancelButtonClick();
    void RatePopupForGooglePlay();

    StarsGroup& Stars() { return *starsGroup_; }

private:
    std::unique_ptr<StarsGroup> starsGroup_;
    Event<int> sendRating_;
    Event<> cancel_;
    SubscriptionBag clicks_;
};

}  // namespace orvane
