#pragma once
// Haptic feedback with the player's on/off switch. The switch is kept in the settings store as
// the record Settings; it is off until that store has loaded, then the stored value, or on when
// nothing is stored. Every vibration asks the switch first: when it is off nothing vibrates.
#include <cstdint>
#include <functional>

#include <nlohmann/json.hpp>

#include "platform/vn/EngineService.h"
#include "platform/vn/IStatefulService.h"

namespace orvane {

class IVibration;
class SdkHost;

class VibrationManager final : public EngineService, public IStatefulService {
public:
    struct Settings {
        bool Enable = true;
        NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(Settings, Enable)
    };

    explicit VibrationManager(SdkHost& sdk);

    bool Enable() const { return enable_; }
    // Not saved here: the settings panel saves after each change.
    void SetEnable(bool enable) { enable_ = enable; }

    void VibratePop();
    void VibratePeek();
    void Vibrate(const std::function<void()>& action);
    void Vibrate(int64_t milliseconds);

    Task<> InitializeAsync() override;

    bool IsBoundTo(StoreKind kind) const override { return kind == StoreKind::Settings; }
    void SaveServiceState(StateStore& store) override;
    void LoadServiceState(const StateStore& store) override;

private:
    IVibration& vibration_;
    bool enable_ = false;
};

}  // namespace orvane
