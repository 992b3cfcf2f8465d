#include "app/game/GameSetup.h"

#include "platform/vn/Engine.h"

namespace orvane {

void RegisterGame() {}

Task<> StartGameAsync() { co_await Engine::InitializeAsync(); }

}  // namespace orvane
