/*
 * Makes a uniquely named temporary folder, fills it from the original if there is one, and deletes
 * it with the object.
 */
#include "app/game/ScratchDataFolder.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

namespace orvane {

ScratchDataFolder::ScratchDataFolder(const std::filesystem::path& original) {
    namespace fs = std::filesystem;
    // mkdtemp replaces the X's in place, so the string must be writable and holds the real path
    // afterwards.
    std::string pattern = (fs::temp_directory_path() / "orvane-scratch-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        throw fs::filesystem_error("Cannot make a scratch data folder", pattern,
                                   std::error_code(errno, std::generic_category()));
    }
    path_ = pattern;
    std::error_code missing;
    // A missing original is no error: the scratch folder simply stays empty.
    if (!fs::is_directory(original, missing)) return;
    try {
        fs::copy(original, path_, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so a half-made copy
        // is removed here.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
        throw;
    }
}

ScratchDataFolder::~ScratchDataFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace orvane
