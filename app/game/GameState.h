#pragma once

namespace orvane {

// Adds the game's keys to the headless `state` line (balance, chapters, purchased, path, stamps:
// stamp to state, serverTime: the network clock in UTC or null before its first reading,
// visited, settings: volumes, text speed, language and vibration, vibrations: what the
// vibration stand-in did) and its notices to the transcript (a chapter's end).
void RegisterGameStateSections();

}  // namespace orvane
