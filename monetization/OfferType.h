#pragma once

namespace orvane {

// How an offer is paid for.
enum class OfferType : int {
    Purchase = 0,  // real money through the store
    Ad = 1,        // watching a rewarded ad
};

}  // namespace orvane
