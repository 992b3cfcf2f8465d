#pragma once
// Reading the game's own files without ever failing on them. A missing file is "absent". A file
// that exists but cannot be read or parsed is renamed aside to "<name>.corrupt" (or
// "<name>.1.corrupt", "<name>.2.corrupt"... when older copies are there), an error line names it
// and the cause, and the caller gets "absent" too, so defaults apply and the next save writes a
// good file without destroying the evidence.
#include <exception>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace orvane {

class SafeRead {
public:
    static std::optional<std::string> Text(const std::filesystem::path& path);
    static std::optional<nlohmann::json> Json(const std::filesystem::path& path);

    // The file's bytes through `parse`, which returns std::nullopt or throws when they are not
    // what it expects; either way the file is quarantined.
    template <class T>
    static std::optional<T> Parsed(const std::filesystem::path& path,
                                   const std::function<std::optional<T>(const std::string&)>& parse) {
        auto text = Text(path);
        if (!text) return std::nullopt;
        try {
            if (auto value = parse(*text)) return value;
            Quarantine(path, "unexpected contents");
        } catch (const std::exception& error) {
            Quarantine(path, error.what());
        }
        return std::nullopt;
    }

    // Moves a bad file aside with the error line ("Failed to <action> <path>: <reason>; moved it
    // to ..."); returns where it went (empty if it could not be moved). A folder in a file's place
    // is moved aside the same way.
    static std::filesystem::path Quarantine(const std::filesystem::path& path, std::string_view reason,
                                            std::string_view action = "read");
};

}  // namespace orvane
