#pragma once

namespace orvane {

// Adds the game's keys to the headless `state` line: balance, chapters, purchased, path, visited.
void RegisterGameStateSections();

}  // namespace orvane
