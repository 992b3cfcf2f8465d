/*
 * Checks that DataFolderLock lets one running game at a time use a data folder. The constructor
 * takes the lock and writes the holder's pid to a file in the folder, and destruction removes that
 * file. If a live process holds the folder, the constructor throws DataFolderInUse; if the folder
 * cannot hold a lock at all, the object is still built and IsHeld is false. One test forks a child
 * to stand for a game that was killed.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/engine/DataFolderLock.h"
#include "platform/engine/Log.h"
#include "support/TempDir.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

class DataFolderLockTest : public ::testing::Test {
protected:
    // The fixture does not create this folder, so taking the lock has to.
    fs::path Folder() const { return dir.Path() / "data"; }
    fs::path LockFile() const { return Folder() / DataFolderLock::kFileName; }
    static std::string Read(const fs::path& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // What a second game on the folder is told; empty when it got the lock.
    std::string SecondGame() {
        try {
            // Lives only until the return, so a successful try leaves the folder free again.
            DataFolderLock second(Folder());
            return {};
        } catch (const DataFolderInUse& error) {
            return error.what();
        }
    }

    testing::TempDir dir;
};

TEST_F(DataFolderLockTest, ASecondGameOnTheFolderIsRefusedUntilTheFirstEnds) {
    // Held by pointer so that the test can release it midway with reset.
    auto first = std::make_unique<DataFolderLock>(Folder());
    ASSERT_TRUE(first->IsHeld());
    EXPECT_EQ(first->File(), LockFile());
    EXPECT_EQ(Read(LockFile()), std::to_string(::getpid()) + "\n");

    const std::string refused = SecondGame();
    EXPECT_NE(refused.find(LockFile().string()), std::string::npos) << refused;
    // Both games run in this one process, so the holder named in the message is the test's own
    // pid.
    EXPECT_NE(refused.find("process " + std::to_string(::getpid())), std::string::npos) << refused;
    EXPECT_TRUE(first->IsHeld()) << "the refused game leaves the lock as it was";
    EXPECT_EQ(Read(LockFile()), std::to_string(::getpid()) + "\n");

    first.reset();
    EXPECT_FALSE(fs::exists(LockFile())) << "released at the end";
    EXPECT_EQ(SecondGame(), "");
}

TEST_F(DataFolderLockTest, ALockLeftByAProcessThatIsGoneIsTakenOver) {
    // A child takes the lock and dies without releasing it, as a killed game does.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // _exit runs no destructors or exit handlers, so the lock file stays behind and the child
        // does not go on into the test runner.
        new DataFolderLock(Folder());  // never released: the process ends under it
        ::_exit(0);
    }
    int status = 0;
    // Waiting also reaps the child. Until then its pid would still exist as a zombie, and the
    // holder might not look gone.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_EQ(Read(LockFile()), std::to_string(child) + "\n") << "the dead game's lock file is still there";

    DataFolderLock taken(Folder());
    EXPECT_TRUE(taken.IsHeld());
    EXPECT_EQ(Read(LockFile()), std::to_string(::getpid()) + "\n");
}

TEST_F(DataFolderLockTest, TakingTheLockClearsWhatKilledWritesLeftAndMakesTheFolder) {
    fs::create_directories(Folder() / "QuillonData" / "Saves");
    std::ofstream(Folder() / "QuillonData" / "Saves" / "Global.json.1.3.tmp") << "{\"cut";
    std::ofstream(Folder() / "QuillonData" / "Saves" / "Global.json") << "{}";
    {
        DataFolderLock lock(Folder());
        // Taking the lock is enough to clear the leftover; no write has to follow. The finished
        // file beside it stays.
        EXPECT_FALSE(fs::exists(Folder() / "QuillonData" / "Saves" / "Global.json.1.3.tmp"));
        EXPECT_TRUE(fs::exists(Folder() / "QuillonData" / "Saves" / "Global.json"));
    }
    // Two levels are missing here, and both are created.
    DataFolderLock fresh(dir.Path() / "new" / "folder");
    EXPECT_TRUE(fresh.IsHeld());
    EXPECT_TRUE(fs::exists(dir.Path() / "new" / "folder" / DataFolderLock::kFileName));
}

TEST_F(DataFolderLockTest, AFolderThatCannotHoldALockIsLoggedAndTheGameGoesOn) {
    std::ofstream(dir.Path() / "file") << "not a folder";
    ScopedLogCapture capture;
    // The path is a regular file, so no lock file can be made under it. This must not throw, since
    // the game is meant to go on.
    DataFolderLock lock(dir.Path() / "file");
    EXPECT_FALSE(lock.IsHeld());
    EXPECT_TRUE(capture->ContainsSubstring(LogLevel::Error, "going on without the lock"));
}

}  // namespace
}  // namespace orvane
