/*
 * Shows the chapter's price on the card and turns a tap into a payment flow. Bind admits only an
 * unlocked, unbought chapter; OnTap then hands that chapter and the card's token to a static
 * coroutine, which uses nothing else of the card.
 */
#include "story/chapters/BuySideChapterUI.h"

#include <stdexcept>

#include "core/BalanceService.h"
#include "monetization/PopupService.h"
#include "platform/vn/Engine.h"
#include "story/ChapterStateService.h"

namespace orvane {

BuySideChapterUI::BuySideChapterUI() : ChapterBaseUI("BuySideChapterUI") {
    priceTMP_ = &AddChild<Label>("_priceTMP");
    ResolveServices();
    // Fails at construction, since BuyAsync takes the service without a null check.
    if (!Engine::TryGetService<BalanceService>()) throw std::runtime_error("BalanceService didn't get");
}

void BuySideChapterUI::Bind(const Chapter& chapter) {
    ChapterBaseUI::Bind(chapter);
    CheckCorrectState(ChapterStateEnum::Unlock);
    // A bought chapter can still be in the Unlock state, so it is turned away separately.
    if (chapterStateService_->IsChapterPurchased(chapter)) ThrowWrongState(chapterStateService_->GetChapterState(chapter));
    priceTMP_->SetText(std::to_string(chapter.Price().value));
}

void BuySideChapterUI::OnTap() {
    if (bindedChapter_) BuyAsync(*bindedChapter_, cts_.Token()).Forget();
}

Task<> BuySideChapterUI::BuyAsync(const Chapter& chapter, CancellationToken token) {
    auto& balance = Engine::GetService<BalanceService>();
    bool paid = co_await balance.TryReduceBalance(chapter.Price(), token);
    if (!paid) {
        if (auto* popups = PopupService::Instance()) popups->ShowPopup(PopupType::BuySmall);
        co_return;
    }
    if (auto* states = Engine::TryGetService<ChapterStateService>()) states->BuyChapter(chapter);
    // Follows the purchase, so that the save includes it.
    SaveGlobalState();
}

}  // namespace orvane
