#pragma once

namespace orvane {

// Registers the engine's own commands under their aliases (the game may replace any of them).
void RegisterEngineCommands();

}  // namespace orvane
