/*
 * Checks that arbitrary names become usable file names and come back unchanged. Short names go
 * through Escape, then the shared checks in ExpectSafe, then Unescape, which must restore every
 * byte. Names too long to keep are cut and marked with a tail, so for them the tests check
 * distinctness and a clean cut, not a round trip.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/FileNames.h"
#include "platform/engine/Utf8.h"

namespace orvane {
namespace {

// The cast matters where char is signed: a UTF-8 byte such as 0xD0 would be negative there and
// wrongly count as a control character.
void ExpectSafe(const std::string& name) {
    EXPECT_FALSE(name.empty());
    EXPECT_NE(name, ".");
    EXPECT_NE(name, "..");
    EXPECT_EQ(name.find('/'), std::string::npos) << name;
    EXPECT_EQ(name.find('\\'), std::string::npos) << name;
    EXPECT_LE(name.size(), FileNames::kMaxLength);
    EXPECT_TRUE(Utf8::IsValid(name)) << name;
    for (char c : name) EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 || c == 0x7F) << name;
}

TEST(FileNamesTest, EscapesEverythingThatCouldMoveOrBreakTheFile) {
    // A dot is escaped at the start or the end but kept in the middle, so "../x" becomes
    // "%2E.%2Fx". The percent sign is escaped too, which leaves a lone "%" free to stand for the
    // empty name. The explicit length 3 keeps the embedded null byte, and the split literal stops
    // "\xFF" from taking "bad" as more hex digits.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"save1", "save1"},
        {"Slot 2 (auto)", "Slot 2 (auto)"},
        {"Сохранение 1", "Сохранение 1"},
        {"日本😀", "日本😀"},
        {"a/b", "a%2Fb"},
        {"a\\b", "a%5Cb"},
        {"/etc/passwd", "%2Fetc%2Fpasswd"},
        {".", "%2E"},
        {"..", "%2E%2E"},
        {"../x", "%2E.%2Fx"},
        {".hidden", "%2Ehidden"},
        {"a..b", "a..b"},
        {"", "%"},
        {"100%", "100%25"},
        {"%2F", "%252F"},
        {std::string("a\0b", 3), "a%00b"},
        {"line\n\t", "line%0A%09"},
        {"ends.", "ends%2E"},
        {"ends ", "ends%20"},
        {"a:b*?\"<>|", "a%3Ab%2A%3F%22%3C%3E%7C"},
        {"\xFF" "bad\xC0", "%FFbad%C0"},
    };
    for (const auto& [name, escaped] : cases) {
        const auto result = FileNames::Escape(name);
        EXPECT_EQ(result, escaped) << name;
        ExpectSafe(result);
        EXPECT_EQ(FileNames::Unescape(result), name) << escaped;
    }
}

TEST(FileNamesTest, LongNamesAreCutOnACharacterAndStayDistinct) {
    const std::string latin(300, 'a');
    std::string cyrillic;
    for (int i = 0; i < 150; ++i) cyrillic += "ж";
    const std::string slashes(150, '/');
    for (const auto& name : {latin, cyrillic, slashes}) {
        const auto escaped = FileNames::Escape(name);
        ExpectSafe(escaped);
        // The tail is 17 characters: '~' and 16 more.
        EXPECT_EQ(escaped[escaped.size() - 17], '~');
    }
    // Both names share their first 300 bytes, so a plain cut would make them collide.
    EXPECT_NE(FileNames::Escape(latin), FileNames::Escape(latin + "b"));
    // Cut at an escape boundary, never inside "%2F".
    const auto cut = FileNames::Escape(slashes);
    // Each slash becomes three characters, so a remainder would mean a split escape.
    EXPECT_EQ(cut.substr(0, cut.size() - 17).size() % 3, 0u);
}

TEST(FileNamesTest, UnescapeKeepsMalformedEscapes) {
    // A percent sign without two hex digits after it stays as text. Lowercase digits are accepted,
    // although Escape writes uppercase ones.
    EXPECT_EQ(FileNames::Unescape("50%"), "50%");
    EXPECT_EQ(FileNames::Unescape("%zz%4"), "%zz%4");
    EXPECT_EQ(FileNames::Unescape("%2f%2F"), "//");
}

}  // namespace
}  // namespace orvane
