/*
 * Resolves the data folder on first use and remembers it until a reset or an explicit path
 * replaces it. Later changes to the environment therefore have no effect until the next reset.
 */
#include "platform/engine/DataFolder.h"

#include <cstdlib>
#include <optional>

#include "platform/engine/StaticState.h"

namespace orvane {

namespace {

std::optional<std::filesystem::path>& Chosen() {
    // Being local to the function, it is constructed on first use, even when that happens during
    // another file's static initialisation.
    static std::optional<std::filesystem::path> path;
    return path;
}

[[maybe_unused]] const bool registered = StaticState::OnReset([] { DataFolder::Reset(); });

std::filesystem::path FromEnvironment() {
    auto variable = [](const char* name) -> const char* {
        const char* value = std::getenv(name);
        // A variable set to an empty string counts as unset, so the next choice is tried.
        return value && *value ? value : nullptr;
    };
    if (const char* data = variable("ORVANE_DATA")) return data;
    if (const char* xdg = variable("XDG_DATA_HOME")) return std::filesystem::path(xdg) / "orvane";
    if (const char* home = variable("HOME")) return std::filesystem::path(home) / ".local" / "share" / "orvane";
    return std::filesystem::current_path() / "orvane-data";
}

}  // namespace

const std::filesystem::path& DataFolder::Path() {
    auto& path = Chosen();
    if (!path) path = FromEnvironment();
    return *path;
}

void DataFolder::SetPath(std::filesystem::path path) { Chosen() = std::move(path); }

void DataFolder::Reset() { Chosen().reset(); }

}  // namespace orvane
