#pragma once
// Texts of time amounts, every component a whole number of at least two digits:
//   ConversionTime       "mm:ss"        minutes with the days and hours folded in (62:05, a day is 1440:00)
//   ConversionTimeHours  "hh:mm:ss"     hours 0 to 23; whole days dropped
//   ConversionTimeDays   "dd:hh:mm:ss"
// A negative amount reads as the same text after one minus sign.
#include <string>

#include "platform/engine/DateTime.h"

namespace orvane {

class CurrencyConversion {
public:
    static std::string ConversionTime(float seconds);
    static std::string ConversionTime(TimeSpan time);
    static std::string ConversionTimeHours(float seconds);
    static std::string ConversionTimeHours(TimeSpan time);
    static std::string ConversionTimeDays(TimeSpan time);
};

}  // namespace orvane
