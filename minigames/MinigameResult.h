#pragma once
// How a minigame ended, as the `minigame` command writes it back and analytics reports it.
#include <string>

namespace orvane {

enum class MinigameResult { Null = 0, Win = 1, Lose = 2, Quit = 3, Error = 4 };

// The member's name ("Win"); a value outside the enumeration gives its number, as nothing is lost.
inline std::string ToString(MinigameResult result) {
    switch (result) {
        case MinigameResult::Null: return "Null";
        case MinigameResult::Win: return "Win";
        case MinigameResult::Lose: return "Lose";
        case MinigameResult::Quit: return "Quit";
        case MinigameResult::Error: return "Error";
    }
    return std::to_string(static_cast<int>(result));
}

}  // namespace orvane
