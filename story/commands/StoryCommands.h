#pragma once
// The story's own script commands: chapter progress and saves, analytics, ads and offers. Game
// classes registered under an engine alias (`save`) replace the engine's command.
namespace orvane {

void RegisterStoryCommands();

}  // namespace orvane
