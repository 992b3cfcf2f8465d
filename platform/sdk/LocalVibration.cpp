/*
 * Turns each vibration call into one record at the end of records_, so the list keeps call order;
 * single pulses become one-element lists.
 */
#include "platform/sdk/LocalVibration.h"

namespace orvane {

void LocalVibration::Vibrate(int64_t milliseconds) { records_.push_back({"vibrate", {milliseconds}}); }

void LocalVibration::VibratePattern(const std::vector<int64_t>& pattern) { records_.push_back({"pattern", pattern}); }

void LocalVibration::VibratePop() { records_.push_back({"pop", {kPopMilliseconds}}); }

void LocalVibration::VibratePeek() { records_.push_back({"peek", {kPeekMilliseconds}}); }

}  // namespace orvane
