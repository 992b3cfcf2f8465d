#pragma once
// One offer as authored in the offer library. The balance service grants its Time and Souls when
// the offer is accepted.
#include <string>

#include "monetization/OfferType.h"

namespace orvane {

struct OfferData {
    std::string ID;  // for bought offers, the store product id; matched exactly
    orvane::OfferType OfferType = orvane::OfferType::Purchase;
    float Price = 0;   // money price, not below 0
    int Time = 0;      // seconds of time currency granted
    int Souls = 0;     // souls granted
    bool DisableAds = false;
    int Duration = 0;  // minutes the offer stays open after it is first shown
};

}  // namespace orvane
