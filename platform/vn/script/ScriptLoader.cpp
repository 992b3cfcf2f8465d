/*
 * Turns script names into paths under the scripts folder, and files there back into names. Loading
 * checks the name, reads the whole file and hands the text to the parser. File system checks use
 * error codes, so a missing folder or file gives an empty result instead of an exception.
 */
#include "platform/vn/script/ScriptLoader.h"

#include <algorithm>
#include <fmt/format.h>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/engine/Log.h"
#include "platform/vn/script/ScriptParser.h"

namespace orvane {
namespace {

// Names come from script text (`@goto CH2.start`), so they must stay inside the folder.
bool IsSafeName(std::string_view name) {
    if (name.empty()) return false;
    size_t start = 0;
    while (true) {
        const size_t slash = name.find('/', start);
        const std::string_view part = name.substr(start, slash == std::string_view::npos ? name.npos : slash - start);
        // Checked part by part: `side/CH1a` passes, while `/a`, `a//b` and `a/` have an empty part
        // and `../a` climbs out.
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    // The length 3 is given because the set contains a null character, which would otherwise end
    // the literal early.
    return name.find_first_of(std::string_view("\\:\0", 3)) == std::string_view::npos;
}

}  // namespace

ScriptLoader::ScriptLoader(std::filesystem::path contentRoot) : folder_(std::move(contentRoot) / FolderName) {}

std::optional<std::filesystem::path> ScriptLoader::PathOf(std::string_view name) const {
    if (!IsSafeName(name)) return std::nullopt;
    return folder_ / std::filesystem::path(std::string(name) + std::string(Extension));
}

bool ScriptLoader::Exists(std::string_view name) const {
    const auto path = PathOf(name);
    std::error_code error;
    return path && std::filesystem::is_regular_file(*path, error);
}

std::optional<Script> ScriptLoader::Load(std::string_view name) const {
    const auto path = PathOf(name);
    if (!path) {
        Log::Error(fmt::format("Invalid script name '{}'", name));
        return std::nullopt;
    }
    std::error_code error;
    if (!std::filesystem::is_regular_file(*path, error)) {
        Log::Error(fmt::format("Script '{}' not found", name));
        return std::nullopt;
    }
    // Binary mode hands the parser the bytes as stored, without line break translation.
    std::ifstream file(*path, std::ios::binary);
    std::string text;
    if (file.is_open()) text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    if (!file.is_open() || file.bad()) {
        Log::Error(fmt::format("Cannot read script '{}'", name));
        return std::nullopt;
    }
    Script script = ScriptParser::Parse(std::string(name), std::move(text));
    for (const ScriptParseError& parseError : script.Errors()) Log::Error(parseError.ToString());
    return script;
}

std::vector<std::string> ScriptLoader::ListNames() const {
    std::vector<std::string> names;
    std::error_code error;
    auto entry = std::filesystem::recursive_directory_iterator(folder_, error);
    // A missing folder sets the error at once and gives an empty list; a later error ends the walk
    // with the names found so far.
    for (; !error && entry != std::filesystem::recursive_directory_iterator(); entry.increment(error)) {
        std::error_code ignored;
        if (!entry->is_regular_file(ignored) || entry->path().extension() != Extension) continue;
        std::string name = entry->path().lexically_relative(folder_).generic_string();
        // `side/CH1a.script` loses its last 7 characters and becomes `side/CH1a`.
        name.resize(name.size() - Extension.size());
        // Drops files whose names PathOf would refuse, so Load accepts the form of every listed
        // name.
        if (IsSafeName(name)) names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace orvane
