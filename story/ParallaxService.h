#pragma once
// The backgrounds' gyroscope parallax. Each background actor that the configuration names gets a
// ParallaxGyroscope on its scene object the first time the actor is added (the object is made, and
// kept across scene loads, when there is none yet); a background it does not name gets nothing.
// IsParalaxed switches every attached component on or off: background pans turn it off for their
// run and on again after.
#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/tasks/Subscription.h"
#include "platform/vn/EngineService.h"
#include "story/ParallaxGyroscope.h"

namespace orvane {

class BackgroundManager;

class ParallaxService final : public EngineService {
public:
    explicit ParallaxService(BackgroundManager& backgroundManager);

    bool IsParalaxed() const { return isParalaxed_; }
    void SetParalaxed(bool on);
    void AddParalaxActor(const std::string& name);
    // The components attached, those still alive.
    std::vector<ParallaxGyroscope*> Gyroscopes() const;

    Task<> InitializeAsync() override;
    void DestroyService() override { actorAdded_ = {}; }

private:
    BackgroundManager& backgroundManager_;
    std::vector<Ref<ParallaxGyroscope>> paralaxGyroscopes_;
    bool isParalaxed_ = true;
    Subscription actorAdded_;
};

}  // namespace orvane
