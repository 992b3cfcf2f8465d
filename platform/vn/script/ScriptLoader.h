#pragma once
// Loads scripts from the `scripts/` folder of a content root: "<name>.script", UTF-8 text.
// Names may have folders (`side/CH1a`), always written with `/`.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vn/script/Script.h"

namespace orvane {

class ScriptLoader {
public:
    static constexpr std::string_view FolderName = "scripts";
    static constexpr std::string_view Extension = ".script";

    explicit ScriptLoader(std::filesystem::path contentRoot);

    const std::filesystem::path& Folder() const { return folder_; }

    bool Exists(std::string_view name) const;
    // Logs an error line and gives nothing for a bad name, a missing or unreadable file. A
    // script that parses with errors is returned, and each error is logged.
    std::optional<Script> Load(std::string_view name) const;
    // Every script name under the folder, sorted.
    std::vector<std::string> ListNames() const;

private:
    std::optional<std::filesystem::path> PathOf(std::string_view name) const;

    std::filesystem::path folder_;
};

}  // namespace orvane
