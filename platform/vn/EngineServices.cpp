/*
 * Hands the engine the factories of the built-in services; nothing is created until the engine
 * starts. The call order is the creation order, so a service must stand below every service it
 * names as a dependency.
 */
#include "platform/vn/EngineServices.h"

#include "platform/sdk/SdkHost.h"

#include "platform/vn/Engine.h"
#include "platform/vn/EngineStateBinding.h"
#include "platform/vn/ScriptPlayer.h"
#include "platform/vn/ScriptVariables.h"
#include "platform/vn/StateManager.h"
#include "platform/vn/TextManager.h"
#include "platform/vn/UIManager.h"
#include "platform/vn/actors/AudioManager.h"
#include "platform/vn/actors/BackgroundManager.h"
#include "platform/vn/actors/CameraManager.h"
#include "platform/vn/actors/CharacterManager.h"
#include "platform/vn/actors/ChoiceButtonTemplates.h"
#include "platform/vn/actors/ChoiceHandlerManager.h"
#include "platform/vn/actors/InputManager.h"
#include "platform/vn/actors/LoadingScreen.h"
#include "platform/vn/actors/TextPrinterManager.h"
#include "platform/vn/actors/UnlockableManager.h"

namespace orvane {

void RegisterEngineServices(const std::filesystem::path& contentRoot) {
    // Needs its own factory because the constructor also takes a path. The path is captured by
    // value, since the factory runs at each start, long after the caller's reference may have
    // ended. ScriptVariables is required, while the other two are passed as pointers.
    Engine::AddBuiltInService<ScriptPlayer>([contentRoot](ServiceLocator& services) {
        return std::make_unique<ScriptPlayer>(services.Get<ScriptVariables>(), services.TryGet<StateManager>(),
                                              services.TryGet<TextManager>(), contentRoot);
    });
    Engine::AddBuiltInService<CharacterManager>();
    Engine::AddBuiltInService<BackgroundManager>();
    // The types after the first are fetched from the locator and passed to the constructor in this
    // order.
    Engine::AddBuiltInService<TextPrinterManager, CharacterManager>();
    Engine::AddBuiltInService<ChoiceButtonTemplates>();
    Engine::AddBuiltInService<ChoiceHandlerManager, ChoiceButtonTemplates>();
    Engine::AddBuiltInService<CameraManager>();
    Engine::AddBuiltInService<AudioManager>();
    Engine::AddBuiltInService<InputManager>();
    Engine::AddBuiltInService<LoadingScreen>();
    Engine::AddBuiltInService<UnlockableManager>();
    Engine::AddBuiltInService<UIManager>();
    Engine::AddBuiltInService<SdkHost>();
    // Comes last because it takes references to nine services registered before it.
    Engine::AddBuiltInService<EngineStateBinding, StateManager, ScriptPlayer, CharacterManager, BackgroundManager,
                              TextPrinterManager, ChoiceHandlerManager, AudioManager, InputManager, UnlockableManager>();
}

}  // namespace orvane
