/*
 * Replays a finished chapter on tap and sells its two stamps. Bind decides whether the stamps are
 * offered at all. A stamp's buy request goes to BuyStampAsync, which takes the price, unlocks the
 * stamp and then either hides the group or binds both stamps again. Binding and buying share the
 * card's cancellation token.
 */
#include "story/chapters/CompletedChapterUI.h"

#include <stdexcept>

#include "core/BalanceService.h"
#include "core/ConfirmationUI.h"
#include "platform/engine/Log.h"
#include "platform/ui/WidgetRef.h"
#include "platform/vn/Engine.h"
#include "platform/vn/LocalizedStaticField.h"
#include "platform/vn/TextManager.h"
#include "platform/vn/TypeName.h"
#include "platform/vn/UIManager.h"
#include "story/chapters/ChapterActions.h"
#include "wardrobe/collections/CollectionsManager.h"

namespace orvane {

std::string CompletedChapterUI::ConfirmationMessage = kDefaultConfirmationMessage;
namespace {
// Must stay below ConfirmationMessage: statics of one source file are initialised in order of
// definition, so the string already exists when its address is handed over.
const bool registered = LocalizedStaticField::Register("CompletedChapterUI", "ConfirmationMessage",
                                                       &CompletedChapterUI::ConfirmationMessage,
                                                       CompletedChapterUI::kDefaultConfirmationMessage);
}

CompletedChapterUI::CompletedChapterUI() : ChapterBaseUI("CompletedChapterUI") {
    (void)registered;
    AddChild<Label>("TextReplay", "Replay");
    chapterNumberSecond_ = &AddChild<Label>("_chapterNumberSecond");
    stampsGroup_ = &AddChild<CanvasGroup>("_stampsGroup");
    normalStampBuyUI_ = &stampsGroup_->AddChild<CassetteStampUI>("_normalStampBuyUI", "Regular");
    VIPStampBuyUI_ = &stampsGroup_->AddChild<CassetteStampUI>("_VIPStampBuyUI", "VIP");
    infoButton_ = &AddChild<Button>("_infoButton");
    infoButton_->AddChild<Label>("Caption", "?");

    ResolveServices();
    // Only this service is required here. Without the balance or the collections the card is still
    // built and can replay, but BuyStampAsync returns at once.
    if (!Engine::TryGetService<UIManager>()) throw std::runtime_error(TypeName<UIManager>() + " didn't get");
    balanceService_ = Engine::TryGetService<BalanceService>();
    if (!balanceService_) Log::Error("BalanceService didn't get");
    collectionsManager_ = Engine::TryGetService<CollectionsManager>();
    if (!collectionsManager_) Log::Error("CollectionsManager didn't get");
    subscriptions_ += normalStampBuyUI_->RequestBuyItemEvent().Subscribe([this](const CollectionItem& item) { OnBuyItemRequest(item); });
    subscriptions_ += VIPStampBuyUI_->RequestBuyItemEvent().Subscribe([this](const CollectionItem& item) { OnBuyItemRequest(item); });
    subscriptions_ += infoButton_->OnClick().Subscribe([] { ShowInfoPanel(); });
}

// Any state other than Lock counts as collected. Without the manager or a bound chapter the answer
// is false, so the stamps stay on offer.
bool CompletedChapterUI::BothStampsCollected() const {
    if (!collectionsManager_ || !bindedChapter_) return false;
    return collectionsManager_->GetItemState(bindedChapter_->ID, CollectionItemType::Normal) != CollectionItemState::Lock &&
           collectionsManager_->GetItemState(bindedChapter_->ID, CollectionItemType::VIP) != CollectionItemState::Lock;
}

// Needs a bound chapter, since bindedChapter_ is dereferenced without a test.
void CompletedChapterUI::BindStamps() {
    normalStampBuyUI_->BindItem(bindedChapter_->ID, CollectionItemType::Normal, cts_.Token()).Forget();
    VIPStampBuyUI_->BindItem(bindedChapter_->ID, CollectionItemType::VIP, cts_.Token()).Forget();
}

void CompletedChapterUI::Bind(const Chapter& chapter) {
    ChapterBaseUI::Bind(chapter);
    CheckCorrectState(ChapterStateEnum::Completed);
    // One collected stamp is not enough to hide the group: with Normal at Unlock and VIP at Lock,
    // both are bound.
    if (chapter.ID == ChapterActions::kChapterWithoutAd || BothStampsCollected()) {
        stampsGroup_->SetActive(false);
    } else {
        BindStamps();
    }
}

void CompletedChapterUI::OnLocaleChanges(const std::string& locale) {
    ChapterBaseUI::OnLocaleChanges(locale);
    // Copies what chapterNumber_ holds after the base call, so both labels show the same number.
    if (bindedChapter_) chapterNumberSecond_->SetText(chapterNumber_->Text());
}

void CompletedChapterUI::OnTap() {
    if (bindedChapter_) ChapterActions::ReplayMainAsync(*bindedChapter_, ConfirmationMessage).Forget();
}

void CompletedChapterUI::OnBuyItemRequest(const CollectionItem& item) { BuyStampAsync(item, cts_.Token()).Forget(); }

// The item is taken by value because the coroutine outlives the event handler, whose reference may
// be gone once the payment ends.
Task<> CompletedChapterUI::BuyStampAsync(CollectionItem item, CancellationToken token) {
    if (!balanceService_ || !collectionsManager_) co_return;
    WidgetRef<CompletedChapterUI> self(this);
    // Held in a local because the card may be destroyed during the payment, and members cannot be
    // read after that.
    auto* collections = collectionsManager_;
    bool paid = co_await balanceService_->TryReduceBalance(item.Price, token);
    if (!paid) co_return;
    collections->SetItemState(item, CollectionItemState::Unlock);
    // Comes after the unlock on purpose: a stamp that was paid for is recorded even if the card
    // has gone, and only the widget updates below are skipped.
    if (!self || token.IsCancellationRequested()) co_return;
    if (BothStampsCollected()) {
        stampsGroup_->SetActive(false);
    } else {
        BindStamps();
    }
}

}  // namespace orvane
