#pragma once
// One game at a time on a data folder. The lock is the file "orvane.lock" in the folder, locked
// (flock) for as long as the game runs and holding its process id for the message a second game
// gets. The system drops the lock when the process ends, however it ends, so a lock file left by
// a game that was killed is simply taken over; a clean end removes the file.
//
// Holding the lock means nothing else writes to the folder, so taking it also removes the
// temporaries that writes cut off by a kill left there.
#include <filesystem>
#include <stdexcept>

namespace orvane {

// Another process holds the lock; the message names the lock file and that process.
class DataFolderInUse : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class DataFolderLock {
public:
    static constexpr const char* kFileName = "orvane.lock";

    // Creates the folder when it is missing and takes its lock; throws DataFolderInUse when
    // another game holds it. A lock file that cannot be made at all (a read-only folder) is
    // logged and the game goes on without the lock.
    explicit DataFolderLock(std::filesystem::path folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    const std::filesystem::path& File() const { return file_; }
    bool IsHeld() const { return fd_ >= 0; }

private:
    std::filesystem::path file_;
    int fd_ = -1;
};

}  // namespace orvane
