#pragma once
// A throw-away copy of a data folder, so a run that only tries something (`--script`) changes
// nothing of the player's own. The copy is removed when the object goes.
#include <filesystem>

namespace orvane {

class ScratchDataFolder {
public:
    // Copies `original` (when it exists) into a new folder under the system's temporary folder.
    // Throws std::filesystem::filesystem_error when the copy cannot be made.
    explicit ScratchDataFolder(const std::filesystem::path& original);
    ~ScratchDataFolder();
    ScratchDataFolder(const ScratchDataFolder&) = delete;
    ScratchDataFolder& operator=(const ScratchDataFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace orvane
