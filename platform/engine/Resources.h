#pragma once
// Built-in content by resource path under the content root (the build's content folder unless
// a test sets another). A resource path uses '/' and normally leaves out the extension:
// "Community/review_quotes" is the file "Community/review_quotes.txt". A path that names an
// existing file exactly, extension included, is that file. Otherwise the files in its folder
// named "<last part>.<extension>" are candidates: LoadText prefers ".txt", LoadJson and Load<T>
// prefer ".json", and among the rest the first by name wins.
//
// Locale variants sit beside the base file with the locale before the extension:
// "quotes/intro.ru.txt" is the "ru" variant of "quotes/intro".
//
// Paths are checked before use: an absolute path, a ".." part, a backslash or a NUL never
// reaches the file system; such a request logs an error and finds nothing. A missing resource is
// simply absent; one that exists but cannot be read or parsed logs an error naming the file.
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"

namespace orvane {

class Resources {
public:
    static const std::filesystem::path& Root();
    static void SetRoot(std::filesystem::path root);
    static void ResetRoot();

    static bool Exists(std::string_view path);
    static std::optional<std::string> LoadText(std::string_view path);
    static std::optional<nlohmann::json> LoadJson(std::string_view path);

    // A JSON resource read into T through its nlohmann from_json.
    template <class T>
    static std::optional<T> Load(std::string_view path) {
        auto json = LoadJson(path);
        if (!json) return std::nullopt;
        try {
            return json->get<T>();
        } catch (const std::exception& error) {
            Log::Error("Failed to load resource " + std::string(path) + ": " + error.what());
            return std::nullopt;
        }
    }

    // Every resource path under the prefix folder ("" for all), sorted, with '/' separators and
    // the last extension dropped; a name seen with two extensions is listed once. Locale variants
    // are files too and are listed ("quotes/intro.ru"). Hidden files are left out.
    static std::vector<std::string> ListPaths(std::string_view prefix = {});

    // The path of the locale's variant when there is one, else the path itself when that exists.
    static std::optional<std::string> LocalizedPath(std::string_view path, std::string_view locale);
    static std::optional<std::string> LoadLocalized(std::string_view path, std::string_view locale);

private:
    enum class Kind { Text, Json };
    static std::optional<std::filesystem::path> Resolve(std::string_view path, Kind kind);
};

}  // namespace orvane
