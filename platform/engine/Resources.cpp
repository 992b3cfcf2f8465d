/*
 * Turns resource paths into files under one root folder and loads them as text or JSON. A request
 * passes through SafeParts, which refuses paths that could climb out of the root, then Resolve,
 * which picks the exact file or the best one with an extension added, then ReadFile. The root is
 * shared state, set on first use and cleared by the StaticState reset. Nothing is cached, so each
 * lookup asks the file system again.
 */
#include "platform/engine/Resources.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/engine/StaticState.h"

namespace orvane {

namespace {

std::optional<std::filesystem::path>& RootSlot() {
    static std::optional<std::filesystem::path> root;
    return root;
}

[[maybe_unused]] const bool registered = StaticState::OnReset([] { Resources::ResetRoot(); });

// The path's parts, or std::nullopt when it could leave the root.
std::optional<std::vector<std::string_view>> SafeParts(std::string_view path) {
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return std::nullopt;
    // Joining an absolute path onto the root would replace the root.
    if (!path.empty() && path.front() == '/') return std::nullopt;
    std::vector<std::string_view> parts;
    // Empty and "." parts are dropped, so "a//b/./c" gives a, b, c. A ".." is refused even where
    // it would stay inside, as in "a/../b". The views point into the caller's text.
    while (!path.empty()) {
        const auto slash = path.find('/');
        const auto part = path.substr(0, slash);
        if (part == "..") return std::nullopt;
        if (!part.empty() && part != ".") parts.push_back(part);
        // Needed to end the loop: npos + 1 wraps to 0, so remove_prefix would take nothing off and
        // the last part would repeat forever.
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return parts;
}

// An empty result is not a failure: "" and "." both name the root itself.
std::optional<std::filesystem::path> SafeRelative(std::string_view path) {
    auto parts = SafeParts(path);
    if (!parts) {
        Log::Error("Resource path " + std::string(path) + " leaves the content folder");
        return std::nullopt;
    }
    std::filesystem::path relative;
    for (auto part : *parts) relative /= std::filesystem::path(std::string(part));
    return relative;
}

bool IsFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

std::optional<std::string> ReadFile(const std::filesystem::path& file, std::string_view path) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    // An empty file is not an error. Copying zero characters sets the fail bit on the output
    // stream, not on the input stream tested here.
    if (!in || in.bad()) {
        Log::Error("Failed to load resource " + std::string(path) + " from " + file.string());
        return std::nullopt;
    }
    return text.str();
}

std::string Joined(const std::filesystem::path& relative) {
    std::string out;
    for (const auto& part : relative) {
        if (!out.empty()) out += '/';
        out += part.string();
    }
    return out;
}

}  // namespace

// The reference leads into the slot, so it must not be kept across SetRoot or ResetRoot.
const std::filesystem::path& Resources::Root() {
    auto& root = RootSlot();
    if (!root) root = std::filesystem::path(ORVANE_CONTENT_DIR);
    return *root;
}

void Resources::SetRoot(std::filesystem::path root) { RootSlot() = std::move(root); }

void Resources::ResetRoot() { RootSlot().reset(); }

std::optional<std::filesystem::path> Resources::Resolve(std::string_view path, Kind kind) {
    const auto relative = SafeRelative(path);
    // An empty path is the root folder, which is not a resource.
    if (!relative || relative->empty()) return std::nullopt;
    const auto exact = Root() / *relative;
    if (IsFile(exact)) return exact;

    const auto folder = exact.parent_path();
    const auto name = exact.filename().string();
    std::vector<std::filesystem::path> candidates;
    std::error_code error;
    // The error-code forms do not throw; a missing folder sets the error, the loop never runs and
    // the resource is simply absent.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const auto& candidate = it->path();
        // stem() drops only the last extension, so "intro" matches "intro.txt" but not
        // "intro.ru.txt", whose stem is "intro.ru". This keeps locale variants from standing in
        // for the base file.
        if (candidate.stem().string() == name && candidate.has_extension() && IsFile(candidate)) {
            candidates.push_back(candidate);
        }
    }
    if (candidates.empty()) return std::nullopt;
    const std::string preferred = kind == Kind::Json ? ".json" : ".txt";
    // Directory order is unspecified, so sorting keeps the choice stable. With intro.md,
    // intro.json and intro.txt, Kind::Text takes the .txt; without that file the .json wins by
    // name.
    std::sort(candidates.begin(), candidates.end(), [&](const auto& a, const auto& b) {
        const bool aPreferred = a.extension() == preferred;
        const bool bPreferred = b.extension() == preferred;
        if (aPreferred != bPreferred) return aPreferred;
        return a.filename() < b.filename();
    });
    return candidates.front();
}

// The kind only decides which candidate wins, not whether there is one, so the answer holds for
// JSON too.
bool Resources::Exists(std::string_view path) { return Resolve(path, Kind::Text).has_value(); }

std::optional<std::string> Resources::LoadText(std::string_view path) {
    const auto file = Resolve(path, Kind::Text);
    if (!file) return std::nullopt;
    return ReadFile(*file, path);
}

std::optional<nlohmann::json> Resources::LoadJson(std::string_view path) {
    const auto file = Resolve(path, Kind::Json);
    if (!file) return std::nullopt;
    auto text = ReadFile(*file, path);
    if (!text) return std::nullopt;
    // With exceptions turned off, a syntax error comes back as a discarded value.
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded()) {
        Log::Error("Failed to load resource " + std::string(path) + ": " + file->string() + " is not valid JSON");
        return std::nullopt;
    }
    return json;
}

std::vector<std::string> Resources::ListPaths(std::string_view prefix) {
    const auto relative = SafeRelative(prefix);
    if (!relative) return {};
    const auto folder = Root() / *relative;
    std::vector<std::string> paths;
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        const auto name = it->path().filename().string();
        if (!name.empty() && name.front() == '.') {
            // Keeps the walk out of a hidden folder, whose files may have ordinary names.
            if (it->is_directory(error)) it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file(error)) continue;
        // Relative to the root and not to the prefix, so a listed path can be passed straight back
        // to LoadText.
        auto inRoot = it->path().lexically_relative(Root());
        inRoot.replace_extension();
        paths.push_back(Joined(inRoot));
    }
    std::sort(paths.begin(), paths.end());
    // unique removes only neighbours, so the sort must come first.
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    return paths;
}

std::optional<std::string> Resources::LocalizedPath(std::string_view path, std::string_view locale) {
    // A locale holding a separator or a dot is ignored and the base path is used. Otherwise "ru"
    // turns "quotes/intro" into "quotes/intro.ru", which Resolve matches to "intro.ru.txt".
    const bool usableLocale = !locale.empty() && locale.find_first_of("/\\.") == std::string_view::npos;
    if (usableLocale) {
        std::string variant = std::string(path) + "." + std::string(locale);
        if (Exists(variant)) return variant;
    }
    if (Exists(path)) return std::string(path);
    return std::nullopt;
}

std::optional<std::string> Resources::LoadLocalized(std::string_view path, std::string_view locale) {
    const auto found = LocalizedPath(path, locale);
    if (!found) return std::nullopt;
    return LoadText(*found);
}

}  // namespace orvane
