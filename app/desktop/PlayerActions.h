#pragma once
// What the player's keys and taps mean to the game, apart from the widget they land on: go on
// reading, pick a choice by number, and go back. The window calls these; tests call them too.
#include <cstddef>

namespace orvane {

class PlayerActions {
public:
    // Finishes the printer's reveal, or goes on to the next line; false when nothing waits or
    // the engine's input is off.
    static bool Continue();
    // Picks the n-th offered choice (from 1) through its button, so a button that checks
    // something first still does; false when there is no such choice.
    static bool Choose(size_t number);
    // Closes the top modal UI (its Close or Cancel button when it has one), else closes the
    // game menu, else opens it while a script plays; false when there was nothing to do.
    static bool Back();
};

}  // namespace orvane
