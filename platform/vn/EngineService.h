#pragma once
// An engine service: created by the engine at start in registration order, initialized one by one,
// reset with the game state, destroyed at shutdown.
#include "platform/tasks/Task.h"

namespace orvane {

class EngineService {
public:
    virtual ~EngineService() = default;
    virtual Task<> InitializeAsync() { co_return; }
    virtual void ResetService() {}
    virtual void DestroyService() {}
};

}  // namespace orvane
