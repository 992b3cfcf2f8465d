#pragma once
// The relationship stats of the story-graph stat store; the chapter service seeds them.
namespace orvane {

enum class StatType { Romantic = 0, Friendship = 1, Reputation = 2 };

}  // namespace orvane
