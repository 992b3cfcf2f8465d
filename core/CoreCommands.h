#pragma once
// Registers the core's script commands: `window`.

namespace orvane {

void RegisterCoreCommands();

}  // namespace orvane
