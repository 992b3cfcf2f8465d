#include <gtest/gtest.h>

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

class FileTest : public ::testing::Test {
protected:
    void SetUp() override { DataFolder::SetPath(dir.Path()); }

    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void Put(const fs::path& path, const std::string& bytes) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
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
    ASSERT_TRUE(AtomicFile::Write(path, "first, and longer than the second"));
    EXPECT_EQ(Read(path), "first, and longer than the second");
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
    EXPECT_FALSE(AtomicFile::Write(path, "{\"new\":2}"));
    EXPECT_EQ(Read(path), "{\"old\":1}");
    // What the kill left is a temporary beside it, never a partial prefs.json.
    const auto names = Names(DataFolder::Path());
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
    EXPECT_FALSE(AtomicFile::Write(underAFile, "data"));
    EXPECT_TRUE(capture->ContainsSubstring(LogLevel::Error, "Failed to write " + underAFile.string() + ": "));

    fs::create_directories(DataFolder::Path() / "folder");
    EXPECT_FALSE(AtomicFile::Write(DataFolder::Path() / "folder", "data"));
    EXPECT_TRUE(fs::is_directory(DataFolder::Path() / "folder"));
    EXPECT_EQ(Names(DataFolder::Path()), (std::vector<std::string>{"file", "folder"}));
    EXPECT_EQ(capture->Count(LogLevel::Error), 2u);
}

using SafeReadTest = FileTest;

TEST_F(SafeReadTest, AMissingFileIsAbsentWithoutAnError) {
    ScopedLogCapture capture;
    EXPECT_EQ(SafeRead::Text(DataFolder::Path() / "none.json"), std::nullopt);
    EXPECT_EQ(SafeRead::Json(DataFolder::Path() / "no" / "folder.json"), std::nullopt);
    EXPECT_TRUE(capture->Lines().empty());
}

TEST_F(SafeReadTest, ReadsGoodFiles) {
    Put(DataFolder::Path() / "a.json", "{\"v\": [1, 2]}");
    Put(DataFolder::Path() / "b.txt", "plain");
    EXPECT_EQ(SafeRead::Json(DataFolder::Path() / "a.json"), nlohmann::json::parse("{\"v\":[1,2]}"));
    EXPECT_EQ(SafeRead::Text(DataFolder::Path() / "b.txt"), "plain");
}

TEST_F(SafeReadTest, BadFilesAreMovedAsideAndOlderCopiesKept) {
    ScopedLogCapture capture;
    const auto path = DataFolder::Path() / "store.json";
    const std::vector<std::string> contents = {"{\"cut\": ", "", "not json"};
    for (const auto& bytes : contents) {
        Put(path, bytes);
        EXPECT_EQ(SafeRead::Json(path), std::nullopt) << bytes;
        EXPECT_FALSE(fs::exists(path));
    }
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
    EXPECT_TRUE(fs::exists(path.string() + ".1.corrupt"));
    Put(path, "v1");
    EXPECT_EQ(SafeRead::Parsed<int>(path, parse), 1);
    EXPECT_TRUE(fs::exists(path));
}

}  // namespace
}  // namespace orvane
