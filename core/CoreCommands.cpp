/*
 * Ties the `window` script command to its class in the command registry.
 */
#include "core/CoreCommands.h"

#include "core/WindowCommand.h"
#include "platform/vn/commands/CommandRegistry.h"

namespace orvane {

void RegisterCoreCommands() { CommandRegistry::Register<WindowCommand>("window", "WindowCommand"); }

}  // namespace orvane
