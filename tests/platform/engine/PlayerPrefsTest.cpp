/*
 * Exercises the key-value preference store through its static calls, against a prefs.json in a
 * temporary data folder. Values go in through the setters, reach the disk with Save, and are read
 * back after Reload, which stands in for a restart. The failure tests feed the store corrupt
 * bytes, an injected write fault and an unusable folder, then check three things together: what
 * the getters answer, what the log captured and which files are left on disk.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <vector>

#include "platform/engine/AtomicFile.h"
#include "platform/engine/DataFolder.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "support/TempDir.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

class PlayerPrefsTest : public ::testing::Test {
protected:
    // The dir member is already constructed when gtest calls SetUp, so its path is valid here. A
    // test that needs another folder calls SetPath again.
    void SetUp() override { DataFolder::SetPath(dir.Path()); }

    fs::path File() const { return dir.Path() / "prefs.json"; }
    // Binary mode keeps the bytes exactly as given. The temporary stream closes at the end of the
    // statement, so the content is on disk before the store reads it.
    void PutFile(const std::string& bytes) const { std::ofstream(File(), std::ios::binary) << bytes; }
    // A missing file gives an empty string, just as an empty file does, so the quarantine test
    // checks that the file exists before it compares contents.
    std::string ReadFile(const fs::path& path) const {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    testing::TempDir dir;
};

TEST_F(PlayerPrefsTest, KeysHoldOneTypeAndAreCaseSensitive) {
    EXPECT_FALSE(PlayerPrefs::HasKey("Coins"));
    // An absent key gives the zero of its type unless the caller passes a default.
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("Coins", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetFloat("Volume", 0.5f), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetString("Name", "none"), "none");

    PlayerPrefs::SetInt("Coins", 12);
    // 0.25 and 0.5 are exact in binary, so comparing them with EXPECT_EQ is sound.
    PlayerPrefs::SetFloat("Volume", 0.25f);
    PlayerPrefs::SetString("Name", "Ада");
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 12);
    EXPECT_EQ(PlayerPrefs::GetFloat("Volume"), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetString("Name"), "Ада");
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
    EXPECT_EQ(PlayerPrefs::GetInt("coins", -1), -1);

    // Another type replaces the value; getters of the old type see their default.
    PlayerPrefs::SetString("Coins", "many");
    EXPECT_TRUE(PlayerPrefs::HasKey("Coins"));
    // The default of -1 tells a type mismatch apart from both the old value 12 and the plain
    // default 0.
    EXPECT_EQ(PlayerPrefs::GetInt("Coins", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetFloat("Coins", -1.0f), -1.0f);
    EXPECT_EQ(PlayerPrefs::GetString("Coins"), "many");

    PlayerPrefs::DeleteKey("Coins");
    EXPECT_FALSE(PlayerPrefs::HasKey("Coins"));
    EXPECT_TRUE(PlayerPrefs::HasKey("Volume"));
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("Volume"));
    EXPECT_FALSE(PlayerPrefs::HasKey("Name"));
}

TEST_F(PlayerPrefsTest, SaveAndReloadKeepEveryValue) {
    // JSON has no number form for NaN or the infinities, so these check that the store's own way
    // of writing them survives the round trip.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    PlayerPrefs::SetInt("min", std::numeric_limits<int>::min());
    PlayerPrefs::SetInt("max", std::numeric_limits<int>::max());
    PlayerPrefs::SetFloat("tenth", 0.1f);
    // The smallest denormal turns into zero if the text form carries too few digits, and 0.1f must
    // come back as the very same float.
    PlayerPrefs::SetFloat("tiny", std::numeric_limits<float>::denorm_min());
    PlayerPrefs::SetFloat("nan", nan);
    PlayerPrefs::SetFloat("inf", inf);
    PlayerPrefs::SetFloat("-inf", -inf);
    PlayerPrefs::SetString("empty", "");
    PlayerPrefs::SetString("text", "Привет \"мир\" 😀\n");
    PlayerPrefs::SetString("", "the empty key");
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_TRUE(fs::exists(File()));

    // This is set after Save, so Reload has to drop it.
    PlayerPrefs::SetInt("unsaved", 1);
    PlayerPrefs::Reload();  // a restart

    EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));
    EXPECT_EQ(PlayerPrefs::GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(PlayerPrefs::GetInt("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(PlayerPrefs::GetFloat("tenth"), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
    // NaN compares unequal to itself, so EXPECT_EQ could not check this value.
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan")));
    EXPECT_EQ(PlayerPrefs::GetFloat("inf"), inf);
    EXPECT_EQ(PlayerPrefs::GetFloat("-inf"), -inf);
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
    // The default "x" would show up here if a stored empty string were treated as absent.
    EXPECT_EQ(PlayerPrefs::GetString("empty", "x"), "");
    EXPECT_EQ(PlayerPrefs::GetString("text"), "Привет \"мир\" 😀\n");
    EXPECT_EQ(PlayerPrefs::GetString(""), "the empty key");

    // Deletions reach the file too.
    PlayerPrefs::DeleteKey("text");
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("text"));
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
}

TEST_F(PlayerPrefsTest, TheFileIsReadLazilyFromTheDataFolder) {
    // The file is written after SetUp has set the folder and no Reload follows, so the first
    // lookup has to be what reads it. Speed is written as the integer 1 and must still be accepted
    // as a float.
    PutFile(R"({"ints": {"Seen": 3}, "floats": {"Speed": 1}, "strings": {"Who": "me"}})");
    EXPECT_EQ(PlayerPrefs::FilePath(), File());
    EXPECT_EQ(PlayerPrefs::GetInt("Seen"), 3);
    EXPECT_EQ(PlayerPrefs::GetFloat("Speed"), 1.0f);
    EXPECT_EQ(PlayerPrefs::GetString("Who"), "me");
    // Nothing changed, so saving leaves the file as it was.
    const auto before = ReadFile(File());
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(ReadFile(File()), before);
}

TEST_F(PlayerPrefsTest, ACorruptFileIsQuarantinedAndDefaultsApply) {
    // The cases go from unparsable text to a wrong root, a wrong section type and wrong value
    // types. An int must be whole and fit its range: 1.5 and 99999999999, which is above
    // 2147483647, both condemn the file.
    const std::vector<std::string> corrupt = {
        "",
        "{\"ints\": {\"Seen\": 3",
        "[1, 2]",
        R"({"ints": []})",
        R"({"ints": {"Seen": "3"}})",
        R"({"ints": {"Seen": 1.5}})",
        R"({"ints": {"Seen": 99999999999}})",
        R"({"floats": {"Speed": true}})",
        R"({"strings": {"Who": 5}})",
    };
    for (const auto& bytes : corrupt) {
        // A new capture for each case keeps an error logged for an earlier one from satisfying the
        // check.
        ScopedLogCapture capture;
        PutFile(bytes);
        PlayerPrefs::Reload();
        EXPECT_EQ(PlayerPrefs::GetInt("Seen", -1), -1) << bytes;
        EXPECT_FALSE(PlayerPrefs::HasKey("Who")) << bytes;
        EXPECT_TRUE(capture->ContainsSubstring(LogLevel::Error, "Failed to read " + File().string())) << bytes;
        ASSERT_TRUE(fs::exists(dir.Path() / "prefs.json.corrupt")) << bytes;
        EXPECT_EQ(ReadFile(dir.Path() / "prefs.json.corrupt"), bytes);
        // Removed so that the exists check of the next case can only pass on a newly quarantined
        // file.
        fs::remove(dir.Path() / "prefs.json.corrupt");

        // The game goes on and its next save writes a good file.
        PlayerPrefs::SetInt("Seen", 1);
        ASSERT_TRUE(PlayerPrefs::Save());
        PlayerPrefs::Reload();
        EXPECT_EQ(PlayerPrefs::GetInt("Seen"), 1) << bytes;
    }
}

TEST_F(PlayerPrefsTest, AFailedSaveKeepsTheChangesForTheNextSave) {
    ScopedLogCapture capture;
    PlayerPrefs::SetInt("Level", 4);
    // The fault stays in place until it is set back to None below. With it Save reports false and
    // no prefs.json appears.
    AtomicFile::InjectFault(AtomicFile::Fault::KillBeforeRename);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_FALSE(fs::exists(File()));
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), 4);

    AtomicFile::InjectFault(AtomicFile::Fault::None);
    // Nothing is set between the two saves, so this one writes Level only if the failed save left
    // the change pending. Reload then proves that the 4 comes from the file.
    EXPECT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), 4);
}

TEST_F(PlayerPrefsTest, AnUnwritableDataFolderLogsAndDoesNotThrow) {
    ScopedLogCapture capture;
    // A regular file cannot hold children, so blocker/prefs.json can never be created.
    std::ofstream(dir.Path() / "blocker") << "a file where the folder should be";
    DataFolder::SetPath(dir.Path() / "blocker");
    PlayerPrefs::SetString("Key", "value");
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(capture->ContainsSubstring(LogLevel::Error, "Failed to write " + (dir.Path() / "blocker" / "prefs.json").string()));
    EXPECT_EQ(PlayerPrefs::GetString("Key"), "value");
}

}  // namespace
}  // namespace orvane
