/*
 * Calls append to a list that stays readable through Records() until ClearRecords() empties it.
 * Recording does not depend on Initialize, which only sets a flag.
 */
#pragma once
// Records every vibration instead of shaking anything.
#include <string>
#include <vector>

#include "platform/sdk/IVibration.h"

namespace orvane {

class LocalVibration final : public IVibration {
public:
    struct Record {
        std::string kind;  // "vibrate", "pattern", "pop" or "peek"
        // One duration for "vibrate", "pop" and "peek"; for "pattern", the caller's whole list,
        // unchanged and possibly empty.
        std::vector<int64_t> milliseconds;
        bool operator==(const Record&) const = default;
    };

    void Initialize() override { initialized_ = true; }
    void Vibrate(int64_t milliseconds) override;
    void VibratePattern(const std::vector<int64_t>& pattern) override;
    void VibratePop() override;
    void VibratePeek() override;

    bool IsInitialized() const { return initialized_; }
    const std::vector<Record>& Records() const { return records_; }
    void ClearRecords() { records_.clear(); }

private:
    bool initialized_ = false;
    std::vector<Record> records_;
};

}  // namespace orvane
