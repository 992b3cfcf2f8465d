#pragma once
// The card of an unlocked main chapter that is not bought yet. It counts down to the chapter's
// free opening on the network clock and opens it (buys it) once the moment has passed and the
// clock is trusted; either of the chapter's two stamps buys it at once.
//
// The countdown starts the first time the card is bound: its start is kept in the preference
// "RemainingTime" + ID (ISO 8601), and the opening moment is start + OpeningTime hours. Without
// any server reading yet the start waits for the first one; while the opening moment is unknown
// nothing opens. The label "TextClock" says when the clock is not confirmed.
#include <optional>
#include <string>

#include "platform/engine/DateTime.h"
#include "story/chapters/ChapterBaseUI.h"
#include "wardrobe/collections/CassetteStampUI.h"

namespace orvane {

class BalanceService;
class CollectionsManager;
class TimeService;

class BuyChapterUI final : public ChapterBaseUI {
public:
    static constexpr const char* kRemainingTimeKey = "RemainingTime";

    BuyChapterUI();

    void Bind(const Chapter& chapter) override;
    std::string_view Kind() const override { return "BuyChapterUI"; }
    void Tick() override;
    void Retire() override;

    std::optional<DateTime> DateOpen() const { return dateOpen_; }
    void OnServerTimeUpdate(DateTime serverTime);

    CassetteStampUI& NormalStamp() const { return *normalStampBuyUI_; }
    CassetteStampUI& VIPStamp() const { return *VIPStampBuyUI_; }
    Label& Timer() const { return *timerTMP_; }

private:
    // Writes the countdown; true when the opening moment is known and has passed.
    bool ShowCountdown();
    void OnBuyItemRequest(const CollectionItem& item);
    static Task<> BuyWithStampAsync(const Chapter& chapter, CollectionItem item, CancellationToken token);

    Label* timerTMP_;
    Label* clockNote_;
    Label* timeRewardTMP_;
    Label* soulsRewardTMP_;
    CassetteStampUI* normalStampBuyUI_;
    CassetteStampUI* VIPStampBuyUI_;
    Button* infoButton_;
    BalanceService* balanceService_ = nullptr;
    CollectionsManager* collectionsManager_ = nullptr;
    TimeService* timeService_ = nullptr;
    std::optional<DateTime> dateOpen_;
    bool opened_ = false;
    SubscriptionBag subscriptions_;
    Subscription serverTimeUpdated_;
};

}  // namespace orvane
