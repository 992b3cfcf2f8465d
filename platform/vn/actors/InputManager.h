#pragma once
// The script engine's input. While it is off (a minigame, a cut-scene) the player's "continue"
// taps are dropped.
#include "platform/tasks/CancellationToken.h"
#include "platform/tasks/Event.h"
#include "platform/tasks/Task.h"
#include "platform/vn/EngineService.h"

namespace orvane {

class InputManager : public EngineService {
public:
    // One flag under two names: on and off is what callers mean by both.
    bool ProcessInput() const { return processInput_; }
    void SetProcessInput(bool process) { processInput_ = process; }
    bool IsEnabled() const { return processInput_; }
    void SetEnabled(bool enabled) { processInput_ = enabled; }

    // The player asks to go on; raises ContinueRequested and returns true only while input is on.
    bool Continue();
    Event<>& ContinueRequested() { return continueRequested_; }
    // Completes at the next continue that gets through.
    Task<> WaitForContinueAsync(CancellationToken token = {});

    void ResetService() override { processInput_ = true; }

private:
    bool processInput_ = true;
    Event<> continueRequested_;
};

}  // namespace orvane
