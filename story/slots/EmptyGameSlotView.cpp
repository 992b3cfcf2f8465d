/*
 * Builds the card that sells a new slot and passes its button's click on as an event carrying the
 * card itself, leaving payment to the subscriber.
 */
#include "story/slots/EmptyGameSlotView.h"

#include "platform/ui/Button.h"

namespace orvane {

EmptyGameSlotView::EmptyGameSlotView(std::string name) : Widget(std::move(name)) {
    auto& save = AddChild<Button>("_saveButton");
    save.AddChild<Label>("Caption", "New save");
    priceText_ = &AddChild<Label>("_priceText");
    clicks_ += save.OnClick().Subscribe([this] { saveClicked_.Raise(*this); });
}

void EmptyGameSlotView::SetPrice(int price) { priceText_->SetText("<sprite=0>" + std::to_string(price)); }

}  // namespace orvane
