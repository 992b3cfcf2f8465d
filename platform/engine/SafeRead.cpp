/*
 * Reads a whole file into a string and renames one that cannot be used to a .corrupt name beside
 * it. Text tells a missing file from an unreadable one and sends only the second to Quarantine;
 * Json adds parsing through Parsed, which quarantines contents that do not parse.
 */
#include "platform/engine/SafeRead.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/engine/Log.h"

namespace orvane {

namespace {

constexpr int kMaxCorruptCopies = 1000;

std::filesystem::path CorruptName(const std::filesystem::path& path, int number) {
    auto name = path;
    // += extends the file name, where / would add a folder level: "prefs.json" gives
    // "prefs.json.corrupt", then "prefs.json.1.corrupt".
    name += number == 0 ? ".corrupt" : "." + std::to_string(number) + ".corrupt";
    return name;
}

std::filesystem::path FreeCorruptName(const std::filesystem::path& path) {
    for (int number = 0; number < kMaxCorruptCopies; ++number) {
        auto candidate = CorruptName(path, number);
        std::error_code error;
        // symlink_status looks at the link itself, so a dangling link still counts as a taken
        // name.
        if (!std::filesystem::exists(std::filesystem::symlink_status(candidate, error))) return candidate;
    }
    // Past that many the oldest evidence is not worth more than the newest.
    return CorruptName(path, 0);
}

}  // namespace

std::optional<std::string> SafeRead::Text(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // ENOTDIR means a parent in the path is a file, so the target cannot exist either.
        if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
        Quarantine(path, std::error_code(errno, std::generic_category()).message());
        return std::nullopt;
    }
    std::string text;
    char buffer[16384];
    for (;;) {
        const ssize_t read = ::read(fd, buffer, sizeof buffer);
        if (read < 0 && errno == EINTR) continue;
        if (read < 0) {
            // The message is taken before close, which may overwrite errno. A folder opens without
            // error and fails here, at the first read.
            const auto cause = std::error_code(errno, std::generic_category()).message();
            ::close(fd);
            Quarantine(path, cause);
            return std::nullopt;
        }
        if (read == 0) break;
        text.append(buffer, static_cast<size_t>(read));
    }
    ::close(fd);
    return text;
}

std::optional<nlohmann::json> SafeRead::Json(const std::filesystem::path& path) {
    return Parsed<nlohmann::json>(path, [](const std::string& text) { return nlohmann::json::parse(text); });
}

std::filesystem::path SafeRead::Quarantine(const std::filesystem::path& path, std::string_view reason,
                                           std::string_view action) {
    const auto aside = FreeCorruptName(path);
    std::error_code error;
    // The new name is in the same folder, so this is a plain rename with no copying.
    std::filesystem::rename(path, aside, error);
    if (error) {
        Log::Error("Failed to " + std::string(action) + " " + path.string() + ": " + std::string(reason) +
                   "; could not move it aside: " + error.message());
        return {};
    }
    Log::Error("Failed to " + std::string(action) + " " + path.string() + ": " + std::string(reason) + "; moved it to " +
               aside.string());
    return aside;
}

}  // namespace orvane
