#pragma once
// The folder the game keeps its persistent files in. Chosen once: the ORVANE_DATA environment
// variable, else $XDG_DATA_HOME/orvane, else ~/.local/share/orvane. Tests set it to a temporary
// folder. The folder is not created here; writers create what they need.
#include <filesystem>

namespace orvane {

class DataFolder {
public:
    static const std::filesystem::path& Path();
    static void SetPath(std::filesystem::path path);
    // Back to the environment's choice (also done by a static-state reset).
    static void Reset();
};

}  // namespace orvane
