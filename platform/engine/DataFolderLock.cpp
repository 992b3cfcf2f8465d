/*
 * Takes an exclusive lock on a file in the data folder and keeps its descriptor open for the
 * object's lifetime. The constructor creates the folder, opens and locks the file, checks that the
 * name still leads to it, and only then writes the process id and clears stale temporaries. A lock
 * held elsewhere throws; other failures to get it are logged and leave the descriptor at -1.
 */
#include "platform/engine/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "platform/engine/AtomicFile.h"
#include "platform/engine/Log.h"

namespace orvane {

namespace {

std::string ErrnoText(int number) { return std::error_code(number, std::generic_category()).message(); }

// The process id written in the lock file, or "unknown".
std::string Holder(int fd) {
    char text[32] = {};
    // Reads from offset 0 without moving the file position. A failed read gives -1, so the loop
    // below is skipped and the answer is "unknown".
    const ssize_t read = ::pread(fd, text, sizeof text - 1, 0);
    std::string pid;
    for (ssize_t at = 0; at < read && text[at] >= '0' && text[at] <= '9'; ++at) pid += text[at];
    return pid.empty() ? "unknown" : pid;
}

// The lock taken may be of a file that its holder removed meanwhile (at its end): then it locks
// nothing and the name is tried again.
bool StillNamed(int fd, const std::filesystem::path& file) {
    struct stat opened {};
    struct stat named {};
    if (::fstat(fd, &opened) != 0 || ::stat(file.c_str(), &named) != 0) return false;
    // Device and inode together identify a file, so a new file under the same name doesn't match.
    return opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

}  // namespace

DataFolderLock::DataFolderLock(std::filesystem::path folder) : file_(folder / kFileName) {
    std::error_code error;
    if (!AtomicFile::CreateFolders(folder, error)) {
        Log::Error("Failed to lock the data folder " + folder.string() + ": " + error.message() +
                   "; going on without the lock");
        return;
    }
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        // O_CLOEXEC keeps a program started by the game from inheriting the descriptor, which
        // would hold the lock after the game ended.
        const int fd = ::open(file_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) {
            Log::Error("Failed to lock the data folder: cannot open " + file_.string() + ": " + ErrnoText(errno) +
                       "; going on without the lock");
            return;
        }
        int locked = -1;
        do {
            // LOCK_NB makes a held lock fail at once with EWOULDBLOCK instead of waiting; only a
            // signal's interruption is retried.
            locked = ::flock(fd, LOCK_EX | LOCK_NB);
        } while (locked != 0 && errno == EINTR);
        if (locked != 0) {
            // Saved first, since reading the holder and closing the file can overwrite errno.
            const int cause = errno;
            const std::string holder = Holder(fd);
            ::close(fd);
            if (cause == EWOULDBLOCK) {
                throw DataFolderInUse("The data folder " + folder.string() + " is in use by another game (process " +
                                      holder + ", which holds the lock " + file_.string() + ")");
            }
            Log::Error("Failed to lock the data folder: cannot lock " + file_.string() + ": " + ErrnoText(cause) +
                       "; going on without the lock");
            return;
        }
        if (StillNamed(fd, file_)) {
            fd_ = fd;
        } else {
            ::close(fd);
        }
    }
    if (fd_ < 0) {
        Log::Error("Failed to lock the data folder: " + file_.string() + " keeps changing; going on without the lock");
        return;
    }
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Emptied first, so a shorter id leaves no tail of a longer one behind it.
    if (::ftruncate(fd_, 0) != 0 || ::pwrite(fd_, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size())) {
        Log::Warning("Could not write the process id into " + file_.string() + ": " + ErrnoText(errno));
    }
    // Reached only with the lock held, as the removal requires.
    AtomicFile::RemoveStaleTemporaries(folder);
}

DataFolderLock::~DataFolderLock() {
    // Without the lock the file may belong to another game, so it is left alone.
    if (fd_ < 0) return;
    // Removed while still locked: a game that opened the file meanwhile sees it is gone.
    ::unlink(file_.c_str());
    ::close(fd_);
}

}  // namespace orvane
