#include "platform/engine/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/SafeRead.h"
#include "platform/engine/StaticState.h"

namespace orvane {

namespace {

// A name already on the disk (left by a killed process that had the same pid) is skipped; past
// this many in a row something else is wrong.
constexpr int kTemporaryNameAttempts = 1000;

std::atomic<AtomicFile::Fault> injected{AtomicFile::Fault::None};
std::atomic<unsigned> tempCounter{0};

std::mutex& ObserverLock() {
    static std::mutex lock;
    return lock;
}
std::function<void(const std::filesystem::path&)>& Observer() {
    static std::function<void(const std::filesystem::path&)> observer;
    return observer;
}

[[maybe_unused]] const bool registered = StaticState::OnReset([] {
    injected.store(AtomicFile::Fault::None);
    tempCounter.store(0);
    std::lock_guard guard(ObserverLock());
    Observer() = nullptr;
});

std::string ErrnoText(int number = errno) { return std::error_code(number, std::generic_category()).message(); }

bool Fail(const std::filesystem::path& path, const std::string& cause) {
    Log::Error("Failed to write " + path.string() + ": " + cause);
    return false;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// Makes a change of the folder's entries (a rename, a new folder) survive a power loss; a
// failure here does not undo the change.
void SyncFolder(const std::filesystem::path& folder) {
    const std::filesystem::path target = folder.empty() ? std::filesystem::path(".") : folder;
    const int fd = ::open(target.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
    std::lock_guard guard(ObserverLock());
    if (Observer()) Observer()(target);
}

// "<name>.json.<digits>.<digits>.tmp": a temporary Write made for one of the game's files, which
// are all JSON. Other ".tmp" files in a folder the player chose are not ours to remove.
bool IsStaleTemporaryName(const std::string& name) {
    constexpr std::string_view suffix = ".tmp";
    if (name.size() <= suffix.size() || !name.ends_with(suffix)) return false;
    size_t end = name.size() - suffix.size();
    for (int number = 0; number < 2; ++number) {
        size_t start = end;
        while (start > 0 && name[start - 1] >= '0' && name[start - 1] <= '9') --start;
        if (start == end || start == 0 || name[start - 1] != '.') return false;
        end = start - 1;
    }
    constexpr std::string_view target = ".json";
    return end > target.size() && std::string_view(name).substr(0, end).ends_with(target);
}

// A new temporary beside `path`, opened for writing; -1 with errno set when none could be made.
int OpenTemporary(const std::filesystem::path& path, std::filesystem::path& temp) {
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        temp = path;
        temp += "." + std::to_string(::getpid()) + "." + std::to_string(tempCounter.fetch_add(1)) + ".tmp";
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// Renames the finished temporary over `path`. A folder in the file's place would fail every
// write of it, launch after launch: it is set aside and the rename tried once more.
bool Replace(const std::filesystem::path& temp, const std::filesystem::path& path) {
    if (::rename(temp.c_str(), path.c_str()) == 0) return true;
    int cause = errno;
    std::error_code error;
    if (cause == EISDIR && std::filesystem::is_directory(std::filesystem::symlink_status(path, error)) &&
        !SafeRead::Quarantine(path, "a folder is in the file's place", "write").empty()) {
        if (::rename(temp.c_str(), path.c_str()) == 0) return true;
        cause = errno;
    }
    std::filesystem::remove(temp, error);
    return Fail(path, ErrnoText(cause));
}

std::optional<std::string> ReadWhole(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string text;
    char buffer[16384];
    for (;;) {
        const ssize_t read = ::read(fd, buffer, sizeof buffer);
        if (read < 0 && errno == EINTR) continue;
        if (read <= 0) {
            ::close(fd);
            return read == 0 ? std::optional<std::string>(std::move(text)) : std::nullopt;
        }
        text.append(buffer, static_cast<size_t>(read));
    }
}

}  // namespace

void AtomicFile::InjectFault(Fault fault) { injected.store(fault); }

void AtomicFile::ObserveFolderSyncs(std::function<void(const std::filesystem::path&)> observer) {
    std::lock_guard guard(ObserverLock());
    Observer() = std::move(observer);
}

bool AtomicFile::CreateFolders(const std::filesystem::path& folder, std::error_code& error) {
    error.clear();
    // The levels that are missing, deepest first.
    std::vector<std::filesystem::path> missing;
    for (auto level = folder.has_filename() ? folder : folder.parent_path(); !level.empty();) {
        struct stat status {};
        if (::stat(level.c_str(), &status) == 0) {
            if (S_ISDIR(status.st_mode)) break;
            error = std::make_error_code(std::errc::not_a_directory);
            return false;
        }
        if (errno != ENOENT) {
            error = std::error_code(errno, std::generic_category());
            return false;
        }
        missing.push_back(level);
        auto parent = level.parent_path();
        if (parent == level) break;
        level = std::move(parent);
    }
    for (auto level = missing.rbegin(); level != missing.rend(); ++level) {
        if (::mkdir(level->c_str(), 0755) != 0) {
            // Another thread may have made it meanwhile.
            const int cause = errno;
            std::error_code ignored;
            if (cause == EEXIST && std::filesystem::is_directory(*level, ignored)) continue;
            error = std::error_code(cause, std::generic_category());
            return false;
        }
        SyncFolder(level->parent_path());
    }
    return true;
}

bool AtomicFile::Write(const std::filesystem::path& path, std::string_view bytes) {
    const auto folder = path.parent_path();
    if (path.filename().empty()) return Fail(path, "not a file name");
    std::error_code error;
    if (!folder.empty() && !CreateFolders(folder, error)) return Fail(path, error.message());

    std::filesystem::path temp;
    const int fd = OpenTemporary(path, temp);
    if (fd < 0) return Fail(path, ErrnoText());
    const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    const std::string cause = written ? std::string() : ErrnoText();
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        const std::string why = written ? ErrnoText() : cause;
        std::filesystem::remove(temp, error);
        return Fail(path, why);
    }

    if (injected.load() == Fault::KillBeforeRename) return false;

    if (!Replace(temp, path)) return false;
    SyncFolder(folder);
    return true;
}

bool AtomicFile::Copy(const std::filesystem::path& path, const std::filesystem::path& copy) {
    // The source was flushed when it was written, so a link needs no more than the rename.
    std::filesystem::path temp;
    int cause = EEXIST;
    for (int attempt = 0; attempt < kTemporaryNameAttempts && cause == EEXIST; ++attempt) {
        temp = copy;
        temp += "." + std::to_string(::getpid()) + "." + std::to_string(tempCounter.fetch_add(1)) + ".tmp";
        if (::link(path.c_str(), temp.c_str()) == 0) {
            if (!Replace(temp, copy)) return false;
            // A rename onto another link of the same file does nothing and keeps the temporary.
            ::unlink(temp.c_str());
            SyncFolder(copy.parent_path());
            return true;
        }
        cause = errno;
    }
    if (cause == ENOENT) return Fail(copy, "there is no " + path.string());
    auto bytes = ReadWhole(path);
    if (!bytes) return Fail(copy, "could not read " + path.string());
    return Write(copy, *bytes);
}

int AtomicFile::RemoveStaleTemporaries(const std::filesystem::path& folder) {
    int removed = 0;
    std::error_code error;
    auto options = std::filesystem::directory_options::skip_permission_denied;
    for (std::filesystem::recursive_directory_iterator entry(folder, options, error), end; !error && entry != end;
         entry.increment(error)) {
        std::error_code ignored;
        if (!entry->is_regular_file(ignored) || !IsStaleTemporaryName(entry->path().filename().string())) continue;
        if (std::filesystem::remove(entry->path(), ignored)) {
            Log::Warning("Removed " + entry->path().string() + ", left by a write that was cut off");
            ++removed;
        }
    }
    return removed;
}

}  // namespace orvane
