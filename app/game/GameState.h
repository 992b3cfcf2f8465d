#pragma once

namespace orvane {

// Adds the game's keys to the headless `state` line: balance, chapters, purchased, path, stamps,
// serverTime (the network clock in UTC, or null before its first reading), visited.
void RegisterGameStateSections();

}  // namespace orvane
