#pragma once
// The card of a completed main chapter: a tap warns that later chapters are reset and replays it
// for 15 souls; its two stamps are offered while either is still Lock (never for CH0).
#include <string>

#include "platform/ui/CanvasGroup.h"
#include "story/chapters/ChapterBaseUI.h"
#include "wardrobe/collections/CassetteStampUI.h"

namespace orvane {

class BalanceService;
class CollectionsManager;

class CompletedChapterUI final : public ChapterBaseUI {
public:
    static constexpr const char* kDefaultConfirmationMessage =
        "Если начать эту главу сначала, то все последующие главы будут сброшены. Вы готовы перепройти эту главу?";
    static std::string ConfirmationMessage;

    CompletedChapterUI();
    void Bind(const Chapter& chapter) override;
    void OnLocaleChanges(const std::string& locale) override;
    std::string_view Kind() const override { return "CompletedChapterUI"; }

    CanvasGroup& StampsGroup() const { return *stampsGroup_; }
    CassetteStampUI& NormalStamp() const { return *normalStampBuyUI_; }
    CassetteStampUI& VIPStamp() const { return *VIPStampBuyUI_; }

protected:
    void OnTap() override;

private:
    void OnBuyItemRequest(const CollectionItem& item);
    void BindStamps();
    bool BothStampsCollected() const;
    Task<> BuyStampAsync(CollectionItem item, CancellationToken token);

    Label* chapterNumberSecond_;
    CanvasGroup* stampsGroup_;
    CassetteStampUI* normalStampBuyUI_;
    CassetteStampUI* VIPStampBuyUI_;
    Button* infoButton_;
    BalanceService* balanceService_ = nullptr;
    CollectionsManager* collectionsManager_ = nullptr;
    SubscriptionBag subscriptions_;
};

}  // namespace orvane
