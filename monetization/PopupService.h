#pragma once
// The buy popups. Each family (PopupType) has three variants whose templates are content under
// "Popups/" + variant name (content/Popups/<name>.json): the texts the popup shows, in order,
// {"texts": [{"name": "Title", "text": "A gift for you"}, ...]}. A shown popup is those labels
// and a "Close" button, on a canvas of its own drawn above every managed UI.
//
// The variant shown changes every DayDelta days, for all three families together: player
// preferences keep the moment of the last change (LastChangeDataKey, ISO 8601 local time; a
// value that does not read back counts as absent) and the index of each family.
//
// A plain singleton, not an engine service: Initialize() makes it before the engine starts, and
// Instance() finds it from then on.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "monetization/PopupType.h"
#include "platform/engine/DateTime.h"
#include "platform/tasks/Subscription.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"

namespace orvane {

class PopupService {
public:
    static constexpr const char* LastChangeDataKey = "LastChangeData";
    static constexpr int DayDelta = 7;
    static constexpr const char* RewardAdsKey = "RewardAds";
    static constexpr const char* BuySmallKey = "BuySmall";
    static constexpr const char* BuyBigKey = "BuyBig";
    static constexpr const char* kCanvasName = "NewPopupsCanvas";
    static constexpr int kCanvasSortingOrder = 500;

    // One shown popup, named after its variant.
    class Popup : public CanvasGroup {
    public:
        using CanvasGroup::CanvasGroup;
        // Until the variants change next.
        TimeSpan RemainingTime() const { return remainingTime_; }
        void SetRemainingTime(TimeSpan remaining) { remainingTime_ = remaining; }
        // "popup BuyBig2", so a listing tells which popup is open.
        std::string DumpLine() const override { return "popup " + Name(); }

    private:
        friend class PopupService;
        TimeSpan remainingTime_{};
        SubscriptionBag subscriptions_;
    };

    // Makes the instance when there is none; every call sets the table of variant names.
    static void Initialize();
    // Null until Initialize has run.
    static PopupService* Instance();

    // Shows the family's current variant; a missing template logs an error and shows nothing.
    void ShowPopup(PopupType type);
    // Closes a shown popup.
    void HidePopup(Popup* popup);
    // The variant to show now; moves every family on when DayDelta days have passed.
    std::string GetPopupName(PopupType type);
    // Moves every family to its next variant and gives the asked family's new one.
    std::string GenerateNewDayData(PopupType type);

    // The canvas the popups are shown on, put on the UI manager's stack when there is one.
    Canvas& GetPopupsCanvas();
    // The popups on screen now, bottom to top.
    std::vector<const Widget*> ShownPopups() const;
    const std::map<PopupType, std::vector<std::string>>& PopupNamesByType() const { return popupNamesByType_; }

private:
    PopupService();

    const std::vector<std::string>& NamesOf(PopupType type) const;
    // The stored moment of the last change; stamps now when there is none that reads back.
    DateTime LastChange();

    std::map<PopupType, std::vector<std::string>> popupNamesByType_;
    std::unique_ptr<Canvas> canvas_;
};

}  // namespace orvane
