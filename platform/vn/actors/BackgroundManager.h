#pragma once
// The backgrounds, by id. The one the scripts' `back` changes is "MainBackground".
#include "platform/vn/actors/ActorManager.h"
#include "platform/vn/actors/BackgroundActor.h"

namespace orvane {

class BackgroundManager : public ActorManager<BackgroundActor> {
public:
    static constexpr const char* kMainBackgroundId = "MainBackground";

    // Created on first use.
    BackgroundActor& GetMainBackground() { return GetOrAddActor(kMainBackgroundId); }
};

}  // namespace orvane
