/*
 * Builds the rating dialog and reports its two buttons as events. The row owns the stars, while
 * the StarsGroup works on raw pointers to them and supplies the count that is sent.
 */
#include "story/widgets/RatingUI.h"

#include "platform/engine/Application.h"
#include "platform/ui/Label.h"

namespace orvane {

RatingUI::RatingUI(std::string name) : ManagedUI(std::move(name)) {
    auto& row = Root().AddChild<Widget>("_starsGroup");
    std::vector<Star*> stars;
    for (int i = 1; i <= kStarCount; ++i) stars.push_back(&row.AddChild<Star>("Star" + std::to_string(i)));
    starsGroup_ = std::make_unique<StarsGroup>(std::move(stars));
    auto& send = Root().AddChild<Button>("_sendRatingButton");
    send.AddChild<Label>("Caption", "Rate");
    auto& cancel = Root().AddChild<Button>("_cancelButton");
    cancel.AddChild<Label>("Caption", "Later");
    clicks_ += send.OnClick().Subscribe([this] { OnSendRatingButtonClick(); });
    clicks_ += cancel.OnClick().Subscribe([this] { OnCancelButtonClick(); });
}

void RatingUI::OnSendRatingButtonClick() {
    const int count = starsGroup_->CountEnableStars();
    // Raised for any count, even zero, and before the store page opens. A count of 3 stops here; 4
    // goes on to the store.
    sendRating_.Raise(count);
    if (count > 3) RatePopupForGooglePlay();
}

void RatingUI::OnCancelButtonClick() { cancel_.Raise(); }

void RatingUI::RatePopupForGooglePlay() { Application::OpenURL(kStorePage); }

}  // namespace orvane
