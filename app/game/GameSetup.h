#pragma once
// The game's composition: which services, commands and UIs exist, and how a run starts.
#include <string>

#include "platform/tasks/Task.h"

namespace orvane {

// Registers the game's services (after the engine's built-in ones), commands, functions and UIs;
// a test build adds the developer menu and console commands.
void RegisterGame(bool testBuild = false);
// Starts the engine and the game's start-up.
Task<> StartGameAsync();
// After the start-up: starts the chapter of that id as its card would (for testers, also one
// that is not open yet).
Task<> StartChapterAsync(std::string id);
// Starts the engine with the game's event points and plays one script, without the start-up.
Task<> StartScriptAsync(std::string script);

}  // namespace orvane
