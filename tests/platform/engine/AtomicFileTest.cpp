/*
 * Checks against real files that AtomicFile replaces a file as a whole and that SafeRead moves
 * unreadable files aside. Both suites share one fixture, which points DataFolder at a temporary
 * folder before each test. Files are staged and inspected through plain streams, so neither step
 * leans on the code under test, and folder listings reveal leftovers that comparing contents would
 * miss. Where logging matters, a ScopedLogCapture is created before the call that should fail.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/engine/AtomicFile.h"
#include "platform/engine/DataFolder.h"
#include "platform/engine/Log.h"
#include "platform/engine/SafeRead.h"
#include "support/TempDir.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

// TEST_F takes its suite name from the name it is given, so the two aliases of this class give
// separate suites with the same setup.
class FileTest : public ::testing::Test {
protected:
    void SetUp() override { DataFolder::SetPath(dir.Path()); }

    // A file that cannot be opened also reads as an empty string, so an empty result alone does
    // not prove that the file exists.
    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // An ofstream does not create folders, so the parents are made first. The stream is a
    // temporary and closes at the end of its statement, so the bytes are in the file before the
    // test goes on.
    static void Put(const fs::path& path, const std::string& bytes) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // Directory iteration has no defined order, so the names are sorted to make whole lists
    // comparable. Only the folder's direct entries are listed.
    std::vector<std::string> Names(const fs::path& folder) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    testing::TempDir dir;
};

using AtomicFileTest = FileTest;

TEST_F(AtomicFileTest, WritesCreatesFoldersAndReplacesWholeFiles) {
    const auto path = DataFolder::Path() / "saves" / "deep" / "slot.json";
    // Neither saves nor deep exists yet, so Write has to create both.
    ASSERT_TRUE(AtomicFile::Write(path, "first, and longer than the second"));
    EXPECT_EQ(Read(path), "first, and longer than the second");
    // Shorter than the first contents, so a leftover tail would show. The explicit length of 6
    // carries the zero byte, where a plain C string would end after three characters.
    ASSERT_TRUE(AtomicFile::Write(path, std::string("sec\0nd", 6)));
    EXPECT_EQ(Read(path), std::string("sec\0nd", 6));
    ASSERT_TRUE(AtomicFile::Write(path, ""));
    EXPECT_EQ(Read(path), "");
    EXPECT_EQ(Names(path.parent_path()), std::vector<std::string>{"slot.json"});  // no temporaries left
}

TEST_F(AtomicFileTest, AKillBeforeTheRenameLeavesTheOldFileIntact) {
    const auto path = DataFolder::Path() / "prefs.json";
    ASSERT_TRUE(AtomicFile::Write(path, "{\"old\":1}"));

    AtomicFile::InjectFault(AtomicFile::Fault::KillBeforeRename);
    // The simulated kill comes after the temporary is fully written, so the new contents are found
    // there while the target keeps the old ones.
    EXPECT_FALSE(AtomicFile::Write(path, "{\"new\":2}"));
    EXPECT_EQ(Read(path), "{\"old\":1}");
    // What the kill left is a temporary beside it, never a partial prefs.json.
    const auto names = Names(DataFolder::Path());
    // Asserted and not just expected, since names[1] is read below. A name sorts before longer
    // names that begin with it, so prefs.json comes first.
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], "prefs.json");
    EXPECT_TRUE(names[1].starts_with("prefs.json.") && names[1].ends_with(".tmp")) << names[1];
    EXPECT_EQ(Read(DataFolder::Path() / names[1]), "{\"new\":2}");

    // The next write after the restart goes through.
    AtomicFile::InjectFault(AtomicFile::Fault::None);
    EXPECT_TRUE(AtomicFile::Write(path, "{\"new\":3}"));
    EXPECT_EQ(Read(path), "{\"new\":3}");
}

TEST_F(AtomicFileTest, FailuresAreReportedAndLoggedNotThrown) {
    ScopedLogCapture capture;
    Put(DataFolder::Path() / "file", "x");
    const auto underAFile = DataFolder::Path() / "file" / "child.json";
    // The parent is a regular file, so no folder can be made there and the write fails for a
    // reason the system reports.
    EXPECT_FALSE(AtomicFile::Write(underAFile, "data"));
    EXPECT_TRUE(capture->ContainsSubstring(LogLevel::Error, "Failed to write " + underAFile.string() + ": "));

    // Appending an empty name leaves a path that ends in a separator and names no file. The
    // listing below shows that this attempt left nothing behind either.
    EXPECT_FALSE(AtomicFile::Write(DataFolder::Path() / "", "data"));
    EXPECT_EQ(Names(DataFolder::Path()), (std::vector<std::string>{"file"}));
    EXPECT_EQ(capture->Count(LogLevel::Error), 2u);
}

TEST_F(AtomicFileTest, AFolderInTheFilesPlaceIsSetAsideLikeADamagedFile) {
    ScopedLogCapture capture;
    const auto path = DataFolder::Path() / "Games" / "CH0.json";
    // Put creates the parent of inside.txt, which makes CH0.json itself a folder.
    Put(path / "inside.txt", "kept");
    EXPECT_TRUE(AtomicFile::Write(path, "{}"));
    EXPECT_EQ(Read(path), "{}");
    // The folder is moved with its contents. The write still succeeds, although the move is logged
    // as an error.
    EXPECT_EQ(Read(path.string() + ".corrupt/inside.txt"), "kept");
    EXPECT_TRUE(capture->Contains(LogLevel::Error, "Failed to write " + path.string() +
                                                       ": a folder is in the file's place; moved it to " +
                                                       path.string() + ".corrupt"));
    EXPECT_TRUE(AtomicFile::Write(path, "{\"again\":1}")) << "later writes go through too";
}

TEST_F(AtomicFileTest, TemporaryNamesThatAKilledProcessLeftAreSkipped) {
    // A game that is process 1 in a container has the same pid at every launch.
    const auto path = DataFolder::Path() / "Global.json";
    for (int number = 0; number < 3; ++number) {
        // The name is built as target, pid, number and .tmp. Using this process's own pid makes
        // these names ones that Write could choose itself.
        Put(path.string() + "." + std::to_string(::getpid()) + "." + std::to_string(number) + ".tmp", "stale");
    }
    EXPECT_TRUE(AtomicFile::Write(path, "fresh"));
    EXPECT_EQ(Read(path), "fresh");
    // Three stale files and Global.json make four, so the write's own temporary is gone.
    EXPECT_EQ(Names(DataFolder::Path()).size(), 4u) << "the stale ones are not this write's to remove";
}

TEST_F(AtomicFileTest, NewFoldersAreSyncedInTheirParents) {
    std::vector<fs::path> synced;
    // Records the folders in the order they are synced, so the comparisons below check the order
    // as well as the set.
    AtomicFile::ObserveFolderSyncs([&](const fs::path& folder) { synced.push_back(folder); });
    const auto root = DataFolder::Path();
    // This level exists before the write, so its own entry in the root needs no sync and the root
    // is absent from the expected list. Saves is new in QuillonData, Games is new in Saves, and
    // CH0.json is new in Games.
    fs::create_directories(root / "QuillonData");
    ASSERT_TRUE(AtomicFile::Write(root / "QuillonData" / "Saves" / "Games" / "CH0.json", "{}"));
    // Each new level in its parent, then the file's own entry.
    EXPECT_EQ(synced, (std::vector<fs::path>{root / "QuillonData", root / "QuillonData" / "Saves",
                                             root / "QuillonData" / "Saves" / "Games"}));
    synced.clear();
    ASSERT_TRUE(AtomicFile::Write(root / "QuillonData" / "Saves" / "Games" / "CH1.json", "{}"));
    // Every folder exists by now, so only the one that receives the new file is synced.
    EXPECT_EQ(synced, (std::vector<fs::path>{root / "QuillonData" / "Saves" / "Games"}));
}

TEST_F(AtomicFileTest, ACopyReplacesItsTargetAndLeavesTheSourceAsItWas) {
    const auto source = DataFolder::Path() / "Global.json";
    const auto copy = DataFolder::Path() / "Global.json.bak";
    ASSERT_TRUE(AtomicFile::Write(source, "first"));
    ASSERT_TRUE(AtomicFile::Copy(source, copy));
    ASSERT_TRUE(AtomicFile::Write(source, "second"));
    EXPECT_EQ(Read(copy), "first") << "the copy keeps what it was given";
    ASSERT_TRUE(AtomicFile::Copy(source, copy));
    // Copying with nothing changed must succeed as well, and the listing below shows that it
    // leaves no temporary.
    ASSERT_TRUE(AtomicFile::Copy(source, copy)) << "copied again while it is still the same";
    EXPECT_EQ(Read(copy), "second");
    EXPECT_EQ(Names(DataFolder::Path()), (std::vector<std::string>{"Global.json", "Global.json.bak"}));

    ScopedLogCapture capture;
    // A missing source fails with one logged error and does not touch the existing target.
    EXPECT_FALSE(AtomicFile::Copy(DataFolder::Path() / "none.json", copy));
    EXPECT_EQ(Read(copy), "second");
    EXPECT_EQ(capture->Count(LogLevel::Error), 1u);
}

TEST_F(AtomicFileTest, StaleTemporariesAreRemovedAtAnyDepthAndNothingElse) {
    const auto root = DataFolder::Path();
    // A stale name is a nonempty name ending in .json, then two numbers, then .tmp. Among the kept
    // ones, a.json.1.tmp has only one number, CH0.json.1.x.tmp has a letter for the second,
    // notes.txt.1.2.tmp lacks .json, and .json.1.2.tmp has nothing before it.
    const std::vector<std::string> stale = {"prefs.json.12.0.tmp", "QuillonData/Saves/Global.json.1.7.tmp",
                                            "QuillonData/Saves/Games/CH0.json.4242.19.tmp"};
    // Another program's temporaries in a folder the player chose are left alone too.
    const std::vector<std::string> kept = {"prefs.json",         "notes.tmp",      "a.json.1.tmp",
                                           "x.json.1.2.tmp.json", "notes.txt.1.2.tmp", ".json.1.2.tmp",
                                           "QuillonData/Saves/Games/CH0.json", "QuillonData/Saves/Games/CH0.json.1.x.tmp"};
    for (const auto& name : stale) Put(root / name, "stale");
    for (const auto& name : kept) Put(root / name, "kept");
    ScopedLogCapture capture;
    // The result is the number of files removed, and each removal is logged as a warning with its
    // path.
    EXPECT_EQ(AtomicFile::RemoveStaleTemporaries(root), 3);
    for (const auto& name : stale) {
        EXPECT_FALSE(fs::exists(root / name)) << name;
        EXPECT_TRUE(capture->ContainsSubstring(LogLevel::Warning, (root / name).string())) << name;
    }
    for (const auto& name : kept) EXPECT_TRUE(fs::exists(root / name)) << name;
    // A folder that does not exist counts as having nothing to remove.
    EXPECT_EQ(AtomicFile::RemoveStaleTemporaries(root / "missing"), 0);
}

using SafeReadTest = FileTest;

TEST_F(SafeReadTest, AMissingFileIsAbsentWithoutAnError) {
    ScopedLogCapture capture;
    EXPECT_EQ(SafeRead::Text(DataFolder::Path() / "none.json"), std::nullopt);
    EXPECT_EQ(SafeRead::Json(DataFolder::Path() / "no" / "folder.json"), std::nullopt);
    // No line at any level: a file that is not there yet is an ordinary case, even when its folder
    // is missing too.
    EXPECT_TRUE(capture->Lines().empty());
}

TEST_F(SafeReadTest, ReadsGoodFiles) {
    Put(DataFolder::Path() / "a.json", "{\"v\": [1, 2]}");
    Put(DataFolder::Path() / "b.txt", "plain");
    // Parsed values are compared, so the different spacing in the two texts does not matter.
    EXPECT_EQ(SafeRead::Json(DataFolder::Path() / "a.json"), nlohmann::json::parse("{\"v\":[1,2]}"));
    EXPECT_EQ(SafeRead::Text(DataFolder::Path() / "b.txt"), "plain");
}

TEST_F(SafeReadTest, BadFilesAreMovedAsideAndOlderCopiesKept) {
    ScopedLogCapture capture;
    const auto path = DataFolder::Path() / "store.json";
    // Cut off, empty and plainly not JSON: each has to be treated as damage, the empty file
    // included.
    const std::vector<std::string> contents = {"{\"cut\": ", "", "not json"};
    for (const auto& bytes : contents) {
        Put(path, bytes);
        EXPECT_EQ(SafeRead::Json(path), std::nullopt) << bytes;
        // Moving the bad file away frees the path, so the next round starts with a new file.
        EXPECT_FALSE(fs::exists(path));
    }
    // The first copy takes .corrupt and later ones put a number before it, so an earlier copy is
    // not overwritten.
    EXPECT_EQ(Read(DataFolder::Path() / "store.json.corrupt"), contents[0]);
    EXPECT_EQ(Read(DataFolder::Path() / "store.json.1.corrupt"), contents[1]);
    EXPECT_EQ(Read(DataFolder::Path() / "store.json.2.corrupt"), contents[2]);
    EXPECT_EQ(capture->Count(LogLevel::Error), 3u);
    EXPECT_TRUE(capture->ContainsSubstring(LogLevel::Error, "Failed to read " + path.string() + ": "));
    EXPECT_TRUE(capture->ContainsSubstring(LogLevel::Error,
                                           "; moved it to " + (DataFolder::Path() / "store.json.2.corrupt").string()));
}

TEST_F(SafeReadTest, AParserThatRefusesQuarantinesToo) {
    ScopedLogCapture capture;
    const auto path = DataFolder::Path() / "record.bin";
    Put(path, "v2");
    // Covers the three ways a parser can end: with a value, with an exception, or with no value.
    // The last two both set the file aside, and the exception's text becomes the reason in the
    // log.
    auto parse = [](const std::string& text) -> std::optional<int> {
        if (text == "v1") return 1;
        if (text == "v2") throw std::runtime_error("unknown version v2");
        return std::nullopt;
    };
    EXPECT_EQ(SafeRead::Parsed<int>(path, parse), std::nullopt);
    EXPECT_TRUE(capture->Contains(LogLevel::Error, "Failed to read " + path.string() + ": unknown version v2; moved it to " +
                                                       path.string() + ".corrupt"));
    Put(path, "v3");
    EXPECT_EQ(SafeRead::Parsed<int>(path, parse), std::nullopt);
    // The plain .corrupt name is taken by the v2 file, so this one gets the number 1.
    EXPECT_TRUE(fs::exists(path.string() + ".1.corrupt"));
    Put(path, "v1");
    EXPECT_EQ(SafeRead::Parsed<int>(path, parse), 1);
    // Only refused files are moved; one that parses stays where it is.
    EXPECT_TRUE(fs::exists(path));
}

}  // namespace
}  // namespace orvane
