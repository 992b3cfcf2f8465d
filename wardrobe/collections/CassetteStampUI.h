#pragma once
// A stamp cell with a buy button on a chapter card. The cell itself is the buy button (named by
// the card's field, "_normalStampBuyUI" or "_VIPStampBuyUI"); under it the stamp's picture
// "_stampUI", the badge "TextDiscount" and the price group "_priceGroup" with "_priceTMP".
//
// Bound to a chapter and a type, it loads the stamp: no stamp hides the cell; otherwise the buy
// button works only while the stamp is Lock, and only then is the price shown.
#include <memory>
#include <string>

#include "platform/tasks/CancellationToken.h"
#include "platform/tasks/Event.h"
#include "platform/tasks/Subscription.h"
#include "platform/tasks/Task.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "wardrobe/collections/CollectionItem.h"

namespace orvane {

class CassetteStampUI final : public Button {
public:
    explicit CassetteStampUI(std::string name, std::string badge = "Regular");

    // Not awaited by the cards; a cancelled token leaves the cell as it was.
    Task<> BindItem(std::string chapterID, CollectionItemType itemType, CancellationToken token);
    // Raised by the buy button with the bound stamp.
    Event<const CollectionItem&>& RequestBuyItemEvent() { return requestBuyItem_; }
    const CollectionItem* Item() const { return item_.get(); }

    Label& PriceText() const { return *priceTMP_; }
    CanvasGroup& PriceGroup() const { return *priceGroup_; }

private:
    void Bind(std::shared_ptr<CollectionItem> item, CollectionItemState state);
    void OnBuyButtonClick();

    std::shared_ptr<CollectionItem> item_;
    Image* stampUI_;
    Label* badge_;
    CanvasGroup* priceGroup_;
    Label* priceTMP_;
    Event<const CollectionItem&> requestBuyItem_;
    Subscription click_;
};

}  // namespace orvane
