#pragma once
// The background's tilt parallax. Only the switch is kept so far: background pans turn it off for
// their run and on again after.
#include "platform/vn/EngineService.h"

namespace orvane {

class ParallaxService final : public EngineService {
public:
    bool IsParalaxed() const { return isParalaxed_; }
    void SetParalaxed(bool on) { isParalaxed_ = on; }

private:
    bool isParalaxed_ = true;
};

}  // namespace orvane
