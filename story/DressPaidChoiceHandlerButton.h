#pragma once
// The outfit variant of the paid choice button: a paid look with the price ("-10" souls, "-01:30"
// of time) until the choice is bought, a free look after. It is priced and bought exactly like the
// paid choice, but silently: a click the wallet cannot pay does nothing, and showing it raises no
// monetization event.
//
// As with the paid choice, the purchase is recorded before the currency is taken, so the global
// save that taking it starts carries both.
#include <string>

#include "core/Price.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/vn/actors/ChoiceButton.h"

namespace orvane {

class DressPaidChoiceHandlerButton final : public ChoiceButton {
public:
    // The template path of the button (content may place it at other paths as well).
    static constexpr const char* kTemplatePath = "UI/Buttons/DressPaidChoice";

    DressPaidChoiceHandlerButton();

    // "-10" for souls, "-01:30" for time.
    static std::string PriceText(const Price& price);

    void Initialize(const ChoiceState& choice) override;

    const Price& CurrentPrice() const { return price_; }
    const std::string& PaidChoiceId() const { return id_; }
    bool IsBought() const { return targetGraphic_ == freeButton_; }
    // The look that takes the clicks: the free one for a bought choice, else the paid one.
    const Image* TargetGraphic() const { return targetGraphic_; }
    Image& PaidLook() { return *paidButton_; }
    Image& FreeLook() { return *freeButton_; }
    Label& PriceLabel() { return *priceText_; }

protected:
    void OnClicked() override;

private:
    Label* priceText_ = nullptr;
    Image* paidButton_ = nullptr;
    Image* freeButton_ = nullptr;
    const Image* targetGraphic_ = nullptr;
    Price price_;
    std::string id_;
};

}  // namespace orvane
