#include "platform/engine/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>
#include <system_error>

#include "platform/engine/Log.h"
#include "platform/engine/StaticState.h"

namespace orvane {

namespace {

std::atomic<AtomicFile::Fault> injected{AtomicFile::Fault::None};
std::atomic<unsigned> tempCounter{0};

[[maybe_unused]] const bool registered =
    StaticState::OnReset([] { injected.store(AtomicFile::Fault::None); });

std::string ErrnoText() { return std::error_code(errno, std::generic_category()).message(); }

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

// Makes the rename itself survive a power loss; a failure here does not undo the write.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

void AtomicFile::InjectFault(Fault fault) { injected.store(fault); }

bool AtomicFile::Write(const std::filesystem::path& path, std::string_view bytes) {
    const auto folder = path.parent_path();
    if (path.filename().empty()) return Fail(path, "not a file name");
    std::error_code error;
    if (!folder.empty()) {
        std::filesystem::create_directories(folder, error);
        if (error) return Fail(path, error.message());
    }

    auto temp = path;
    temp += "." + std::to_string(::getpid()) + "." + std::to_string(tempCounter.fetch_add(1)) + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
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

    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const std::string why = ErrnoText();
        std::filesystem::remove(temp, error);
        return Fail(path, why);
    }
    SyncFolder(folder);
    return true;
}

}  // namespace orvane
