#pragma once

namespace orvane {

// The three families of buy popup.
enum class PopupType : int {
    RewardAds = 0,  // currency for watching a rewarded ad
    BuySmall = 1,
    BuyBig = 2,
};

}  // namespace orvane
