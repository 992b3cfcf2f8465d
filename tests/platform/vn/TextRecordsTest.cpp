/*
 * Checks how TextManager finds texts by category and key in the test content's text folder. A
 * category names a JSON file below the folder of the current locale, such as en/Mixed.json, and
 * may contain subfolders. The tests cover the difference between missing and blank text, the order
 * of keys, the reporting of bad files and names, and the switch to another locale.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTestFixture.h"
#include "platform/engine/Log.h"
#include "platform/vn/TextManager.h"

namespace orvane::texttest {

class TextRecordsTest : public testing::EngineFixture {
protected:
    TextManager text{ContentRoot() / "text"};
};

TEST_F(TextRecordsTest, TellsTextFromMissingAndBlank) {
    // A missing text always counts as blank, but a blank one need not be missing: spaces or an
    // empty string in the file are still a text.
    struct Case {
        const char* category;
        const char* key;
        bool missing;
        bool blank;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"DefaultUI", "Card.Title", false, false, "Chapter"},
        {"DefaultUI", "Card.Blank", false, true, "   "},
        {"DefaultUI", "Card.Empty", false, true, ""},
        {"DefaultUI", "Card.None", true, true, ""},
        {"Scripts/CH1", "l001", false, false, "You came."},
        {"Scripts/CH1", "l002", false, true, ""},
        {"Scripts/CH2", "l001", true, true, ""},
        {"Mixed", "Number", true, true, ""},
        {"Mixed", "Text", false, false, "kept"},
    };
    for (auto& test : cases) {
        SCOPED_TRACE(std::string(test.category) + " " + test.key);
        EXPECT_EQ(text.IsMissing(test.category, test.key), test.missing);
        EXPECT_EQ(text.IsBlank(test.category, test.key), test.blank);
        // Whitespace comes back untouched, and a missing text reads as an empty one.
        EXPECT_EQ(text.GetText(test.category, test.key), test.text);
        // GetText alone cannot tell an empty text from a missing one; TryGetText can.
        EXPECT_EQ(text.TryGetText(test.category, test.key).has_value(), !test.missing);
    }
}

TEST_F(TextRecordsTest, ListsACategoryInFileOrder) {
    // Neither sorted by name nor grouped by prefix: l003 stands first because the file lists it
    // first.
    EXPECT_EQ(text.GetKeys("Scripts/CH1"), (std::vector<std::string>{"l003", "l001", "c001", "l002"}));
    auto records = text.GetRecords("Scripts/CH1");
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0], (std::pair<std::string, std::string>{"l003", "Go on."}));
    EXPECT_TRUE(text.HasCategory("Scripts/CH1"));
    EXPECT_FALSE(text.HasCategory("Scripts/CH2"));
    EXPECT_TRUE(text.GetKeys("Scripts/CH2").empty());
}

TEST_F(TextRecordsTest, BadFilesAndCategoriesAreReportedAndReadAsMissing) {
    struct Case {
        const char* category;
        LogLevel level;
        std::string line;
    };
    // The paths are built the same way as the manager's root, because the log lines below quote
    // them in full.
    const auto broken = (ContentRoot() / "text" / "en" / "Broken.json").string();
    const auto mixed = (ContentRoot() / "text" / "en" / "Mixed.json").string();
    // Two cases are real files with bad content; the other three are names refused for a parent
    // step, an empty segment or a leading slash.
    const std::vector<Case> cases = {
        {"Broken", LogLevel::Error, "Failed to read text records " + broken + ": "},
        {"Mixed", LogLevel::Warning, "Skipped text record Number in " + mixed + ": not text"},
        {"../en/DefaultUI", LogLevel::Error, "Invalid text category ../en/DefaultUI"},
        {"Scripts//CH1", LogLevel::Error, "Invalid text category Scripts//CH1"},
        {"/etc/passwd", LogLevel::Error, "Invalid text category /etc/passwd"},
    };
    for (auto& test : cases) {
        SCOPED_TRACE(test.category);
        ScopedLogCapture capture;
        // Forgets what earlier cases or reads cached, so that this case's problem is reported into
        // its own capture.
        text.ClearCache();
        EXPECT_TRUE(text.IsMissing(test.category, "Key"));
        EXPECT_TRUE(capture->ContainsSubstring(test.level, test.line));
        // A second access to the same category; it must not read and report again, so the log
        // stays at one line.
        text.GetKeys(test.category);
        EXPECT_EQ(capture->Lines().size(), 1u) << "a category is read once";
    }
}

TEST_F(TextRecordsTest, ALocaleSwitchReadsTheOtherLocalesFiles) {
    EXPECT_EQ(text.GetText("DefaultUI", "Card.Title"), "Chapter");
    // The English title has just been read and cached, so the switch must not go on serving it.
    Run(text.LoadLocaleAsync("de"));
    EXPECT_EQ(text.Locale(), "de");
    EXPECT_EQ(text.GetText("DefaultUI", "Card.Title"), "Kapitel");
    // The English files have this line and the German ones do not; there is no fall back to the
    // earlier locale.
    EXPECT_TRUE(text.IsMissing("Scripts/CH1", "l001"));
}

}  // namespace orvane::texttest
