/*
 * Shows a chapter's stamp as a buy button. BindItem fetches the stamp and its state and hands both
 * to Bind, which sets visibility, picture, price and whether a click works; a click then raises a
 * request with the bound stamp. Nothing here buys the stamp or follows its state, so a cell has to
 * be bound again to show a change.
 */
#include "wardrobe/collections/CassetteStampUI.h"

#include "platform/engine/Log.h"
#include "platform/ui/WidgetRef.h"
#include "platform/vn/Engine.h"
#include "wardrobe/collections/CollectionsManager.h"

namespace orvane {

CassetteStampUI::CassetteStampUI(std::string name, std::string badge) : Button(std::move(name)) {
    stampUI_ = &AddChild<Image>("_stampUI");
    badge_ = &AddChild<Label>("TextDiscount", std::move(badge));
    priceGroup_ = &AddChild<CanvasGroup>("_priceGroup");
    priceTMP_ = &priceGroup_->AddChild<Label>("_priceTMP");
    // No click gets through until Bind finds a stamp for sale.
    SetInteractable(false);
    click_ = OnClick().Subscribe([this] { OnBuyButtonClick(); });
}

Task<> CassetteStampUI::BindItem(std::string chapterID, CollectionItemType itemType, CancellationToken token) {
    auto* collections = Engine::TryGetService<CollectionsManager>();
    if (!collections) {
        Log::Error("CollectionsManager didn't get");
        co_return;
    }
    // The cell may be destroyed during the await, so this reference is checked before any member
    // is used again.
    WidgetRef<CassetteStampUI> self(this);
    auto item = co_await collections->GetItemAsync(chapterID, itemType, token);
    if (token.IsCancellationRequested() || !self) co_return;
    // Without a stamp the state is a filler, as Bind hides the cell before looking at it. Skipping
    // GetItemState also avoids adding an entry for that id.
    const CollectionItemState state =
        item ? collections->GetItemState(chapterID, itemType) : CollectionItemState::Lock;
    Bind(std::move(item), state);
}

void CassetteStampUI::Bind(std::shared_ptr<CollectionItem> item, CollectionItemState state) {
    item_ = std::move(item);
    if (!item_) {
        SetActive(false);
        return;
    }
    SetActive(true);
    stampUI_->SetSpritePath(item_->Sprite);
    const bool forSale = state == CollectionItemState::Lock;
    SetInteractable(forSale);
    priceGroup_->SetActive(forSale);
    priceTMP_->SetText(std::to_string(item_->Price.value));
}

void CassetteStampUI::OnBuyButtonClick() {
    if (!item_) {
        Log::Error("Item is null");
        return;
    }
    // A copy: a handler may rebind this cell while it runs.
    const CollectionItem item = *item_;
    requestBuyItem_.Raise(item);
}

}  // namespace orvane
