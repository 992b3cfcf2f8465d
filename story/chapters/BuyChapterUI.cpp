/*
 * Builds the card, works out when the chapter opens by itself, and buys it either at that moment
 * or through a stamp. Bind reads or creates the stored start and derives dateOpen_; Tick redraws
 * the countdown once a frame and buys when it is due; a stamp's buy request starts a separate
 * payment flow. While the server has given no time yet, dateOpen_ stays empty until
 * OnServerTimeUpdate fills it. Both purchases end in ChapterStateService::BuyChapter followed by a
 * global save.
 */
#include "story/chapters/BuyChapterUI.h"

#include "core/BalanceService.h"
#include "core/ConfirmationUI.h"
#include "core/CurrencyConversion.h"
#include "core/TimeService.h"
#include "monetization/PopupService.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/TimeFormat.h"
#include "platform/vn/Engine.h"
#include "platform/vn/UIManager.h"
#include "story/ChapterStateService.h"
#include "wardrobe/collections/CollectionsManager.h"

namespace orvane {

BuyChapterUI::BuyChapterUI() : ChapterBaseUI("BuyChapterUI") {
    AddChild<Label>("TextOpen", "Opens free in");
    timerTMP_ = &AddChild<Label>("_timerTMP");
    clockNote_ = &AddChild<Label>("TextClock", "Waiting for the server clock");
    clockNote_->SetActive(false);
    AddChild<Label>("TextOpenNow", "Open now with a stamp");
    normalStampBuyUI_ = &AddChild<CassetteStampUI>("_normalStampBuyUI", "Regular");
    VIPStampBuyUI_ = &AddChild<CassetteStampUI>("_VIPStampBuyUI", "VIP");
    timeRewardTMP_ = &AddChild<Label>("_timeRewardTMP");
    soulsRewardTMP_ = &AddChild<Label>("_soulsRewardTMP");
    infoButton_ = &AddChild<Button>("_infoButton");
    infoButton_->AddChild<Label>("Caption", "?");

    // Throws when a service the base card needs is absent; the three services looked up next are
    // only logged when missing.
    ResolveServices();
    balanceService_ = Engine::TryGetService<BalanceService>();
    if (!balanceService_) Log::Error("BalanceService didn't get");
    collectionsManager_ = Engine::TryGetService<CollectionsManager>();
    if (!collectionsManager_) Log::Error("CollectionsManager didn't get");
    timeService_ = Engine::TryGetService<TimeService>();
    if (!timeService_) Log::Error("TimeService didn't get");
    // The end-offer preview needs the offers, which this build does not have: the reward labels
    // keep their template text.
    subscriptions_ += normalStampBuyUI_->RequestBuyItemEvent().Subscribe([this](const CollectionItem& item) { OnBuyItemRequest(item); });
    subscriptions_ += VIPStampBuyUI_->RequestBuyItemEvent().Subscribe([this](const CollectionItem& item) { OnBuyItemRequest(item); });
    subscriptions_ += infoButton_->OnClick().Subscribe([] { ShowInfoPanel(); });
}

void BuyChapterUI::Bind(const Chapter& chapter) {
    ChapterBaseUI::Bind(chapter);
    CheckCorrectState(ChapterStateEnum::Unlock);
    // Unlock covers bought chapters too, so the state check alone would let one through to a card
    // that sells it.
    if (chapterStateService_->IsChapterPurchased(chapter)) ThrowWrongState(chapterStateService_->GetChapterState(chapter));

    // Both stamps load in the background under the card's token, so Retire cancels them.
    normalStampBuyUI_->BindItem(chapter.ID, CollectionItemType::Normal, cts_.Token()).Forget();
    VIPStampBuyUI_->BindItem(chapter.ID, CollectionItemType::VIP, cts_.Token()).Forget();

    const bool counts = !chapter.NoWaitTimer;
    timerTMP_->SetActive(counts);
    for (Widget* open : FindAll<Widget>()) {
        if (open->Name() == "TextOpen") open->SetActive(counts);
    }
    // With no wait timer dateOpen_ stays empty and ShowCountdown returns false, so Tick never buys
    // the chapter and a stamp is the way to open it.
    if (!counts) return;

    const std::string key = kRemainingTimeKey + chapter.ID;
    // A stored start wins over the present time, so rebuilding the card does not restart the wait.
    // With a start of 10:00 and an OpeningTime of 24, the chapter opens at 10:00 the next day. A
    // missing or unreadable text falls through to a new start.
    if (auto start = TimeFormat::ParseIso8601(PlayerPrefs::GetString(key))) {
        dateOpen_ = *start + std::chrono::hours(chapter.OpeningTime);
        ShowCountdown();
        return;
    }
    if (!timeService_) return;
    if (!timeService_->HasServerTime()) {
        // No server reading yet: the device clock is no start, the next server time is.
        serverTimeUpdated_ = timeService_->ServerTimeUpdatedEvent().Subscribe([this](DateTime time) { OnServerTimeUpdate(time); });
        ShowCountdown();
        return;
    }
    const DateTime start = timeService_->LocalTime();
    // Stored at once, so the next card bound to this chapter counts from the same moment.
    PlayerPrefs::SetString(key, TimeFormat::FormatIso8601(start));
    dateOpen_ = start + std::chrono::hours(chapter.OpeningTime);
    ShowCountdown();
}

void BuyChapterUI::Retire() {
    ChapterBaseUI::Retire();
    serverTimeUpdated_ = {};
}

void BuyChapterUI::OnServerTimeUpdate(DateTime serverTime) {
    // One reading is enough: dropping the subscription keeps later readings from moving the stored
    // start.
    serverTimeUpdated_ = {};
    if (!bindedChapter_) return;
    PlayerPrefs::SetString(kRemainingTimeKey + bindedChapter_->ID, TimeFormat::FormatIso8601(serverTime));
    dateOpen_ = serverTime + std::chrono::hours(bindedChapter_->OpeningTime);
}

bool BuyChapterUI::ShowCountdown() {
    if (!bindedChapter_ || bindedChapter_->NoWaitTimer || !timeService_) return false;
    // Checked at each redraw, so the note comes and goes with the clock's trust.
    clockNote_->SetActive(!timeService_->IsTrusted());
    if (!dateOpen_) {
        timerTMP_->SetText("--:--:--:--");
        return false;
    }
    const DateTime now = timeService_->LocalTime();
    // The exact opening moment already counts as due, and from then on the label is held at zero
    // instead of going negative.
    const bool due = *dateOpen_ <= now;
    timerTMP_->SetText(CurrencyConversion::ConversionTimeDays(due ? TimeSpan::zero() : *dateOpen_ - now));
    return due;
}

void BuyChapterUI::Tick() {
    // An opening moment not known yet is never reached.
    const bool due = ShowCountdown();
    // The order matters: a true `due` means that ShowCountdown found timeService_ set, so it can
    // be used here. A failed clock check changes nothing, and the next frame tries again.
    if (!due || opened_ || !timeService_->CheckCorrectLocalTime()) return;
    // Set before the purchase, because BuyChapter rebuilds the list while this call is still
    // running; it limits the card to one automatic purchase.
    opened_ = true;
    // Rebuilds the list, which retires this card.
    chapterStateService_->BuyChapter(*bindedChapter_);
    SaveGlobalState();
}

void BuyChapterUI::OnBuyItemRequest(const CollectionItem& item) {
    if (!bindedChapter_) return;
    BuyWithStampAsync(*bindedChapter_, item, cts_.Token()).Forget();
}

// Static, with the item copied and the services looked up afresh, because the card may be gone
// when the payment answers. The chapter is held by reference and must outlive the flow.
Task<> BuyChapterUI::BuyWithStampAsync(const Chapter& chapter, CollectionItem item, CancellationToken token) {
    auto* balance = Engine::TryGetService<BalanceService>();
    if (!balance) co_return;
    bool paid = co_await balance->TryReduceBalance(item.Price, token);
    if (!paid) {
        if (auto* popups = PopupService::Instance()) popups->ShowPopup(PopupType::BuyBig);
        co_return;
    }
    if (auto* collections = Engine::TryGetService<CollectionsManager>()) collections->SetItemState(item, CollectionItemState::Unlock);
    if (auto* states = Engine::TryGetService<ChapterStateService>()) states->BuyChapter(chapter);
    // Saved last, so that the unlocked stamp and the bought chapter are both in the saved state.
    SaveGlobalState();
}

}  // namespace orvane
