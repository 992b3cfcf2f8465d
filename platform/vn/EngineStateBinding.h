#pragma once
// Ties the engine's own services to the stores: actors, printers, choices and music go into each
// game save; unlocked items into the global store; audio volumes and the text speed into the
// settings store. It also
// lets the input manager's "continue" reach the script player.
#include <vector>

#include "platform/tasks/Subscription.h"
#include "platform/vn/EngineService.h"
#include "platform/vn/IStatefulService.h"

namespace orvane {

class StateManager;
class ScriptPlayer;
class CharacterManager;
class BackgroundManager;
class TextPrinterManager;
class ChoiceHandlerManager;
class AudioManager;
class InputManager;
class UnlockableManager;

class EngineStateBinding final : public EngineService, public IStatefulService {
public:
    EngineStateBinding(StateManager& state, ScriptPlayer& player, CharacterManager& characters,
                       BackgroundManager& backgrounds, TextPrinterManager& printers, ChoiceHandlerManager& choices,
                       AudioManager& audio, InputManager& input, UnlockableManager& unlockables);

    bool IsBoundTo(StoreKind kind) const override;
    void SaveServiceState(StateStore& store) override;
    void LoadServiceState(const StateStore& store) override;
    void DestroyService() override;

private:
    TextPrinterManager& printers_;
    AudioManager& audio_;
    UnlockableManager& unlockables_;
    std::vector<Subscription> subscriptions_;
};

}  // namespace orvane
