#pragma once
// The engine's built-in services, registered in this order (each takes only earlier ones):
// ScriptPlayer, CharacterManager, BackgroundManager, TextPrinterManager, ChoiceButtonTemplates,
// ChoiceHandlerManager, CameraManager, AudioManager, InputManager, LoadingScreen,
// UnlockableManager, UIManager, SdkHost, EngineStateBinding. The core services (StateManager,
// ScriptVariables, TextManager, LocalizationManager) come before all of them.
#include <filesystem>

namespace orvane {

// Scripts are read from `<contentRoot>/scripts`.
void RegisterEngineServices(const std::filesystem::path& contentRoot);

}  // namespace orvane
