/*
 * Checks the Utf8 helpers against tables of literals that set plain, accented, Cyrillic and CJK
 * text and emoji beside malformed bytes. The first table drives the three measuring calls
 * together, the next two drive the cuts by UTF-16 units and by code points, and the last test
 * converts to UTF-16 and back. In the measuring and cutting tables a malformed byte stands for one
 * unit of its own and is not dropped.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Utf8.h"

namespace orvane {
namespace {

// Both counts are expected for invalid text too, at one per bad byte: the four bytes past U+10FFFF
// count as 4 and 4.
struct Measure {
    std::string text;
    size_t utf16;
    size_t codePoints;
    bool valid;
};

TEST(Utf8Test, MeasuresMixedScriptsAndInvalidBytes) {
    const std::vector<Measure> cases = {
        {"", 0, 0, true},
        {"hello", 5, 5, true},
        {"héllo", 5, 5, true},
        {"Привет", 6, 6, true},
        {"日本語", 3, 3, true},
        {"a😀b", 4, 3, true},
        {"Ж日😀x", 5, 4, true},
        {"😀😀", 4, 2, true},
        {"a\xFF" "b", 3, 3, false},             // a byte that starts nothing
        {"ab\xE6\x97", 4, 4, false},            // the first two bytes of a CJK character
        {"\xC0\xAF", 2, 2, false},              // overlong '/'
        {"\xED\xA0\x80", 3, 3, false},          // a surrogate written as UTF-8
        {"\xF4\x90\x80\x80", 4, 4, false},      // past U+10FFFF
        {"\x80" "x", 2, 2, false},              // a continuation byte alone
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8::Utf16Length(c.text), c.utf16) << c.text;
        EXPECT_EQ(Utf8::CodePointCount(c.text), c.codePoints) << c.text;
        EXPECT_EQ(Utf8::IsValid(c.text), c.valid) << c.text;
    }
}

struct Cut {
    std::string text;
    size_t limit;
    std::string expected;
};

TEST(Utf8Test, CutsToUtf16UnitsBetweenWholeCharacters) {
    const std::vector<Cut> cases = {
        {"hello", 3, "hel"},
        {"hello", 0, ""},
        {"hello", 99, "hello"},
        {"Привет", 3, "При"},
        {"日本語", 2, "日本"},
        {"a😀b", 1, "a"},
        {"a😀b", 2, "a"},  // the emoji needs both units or none
        {"a😀b", 3, "a😀"},
        {"😀", 1, ""},
        {"Ж日😀x", 3, "Ж日"},
        {"Ж日😀x", 4, "Ж日😀"},
        {"a\xFF" "bc", 2, "a\xFF"},  // a bad byte is one unit, kept as it is
        {"ab\xE6\x97", 3, "ab\xE6"},
    };
    // The length check holds the limit apart from the expected text: "a😀b" cut to 2 gives "a", one
    // unit, because the surrogate pair would make it three.
    for (const auto& c : cases) {
        const auto cut = Utf8::CutToUtf16(c.text, c.limit);
        EXPECT_EQ(cut, c.expected) << c.text << " to " << c.limit;
        EXPECT_LE(Utf8::Utf16Length(cut), c.limit);
    }
}

TEST(Utf8Test, CutsToCodePoints) {
    const std::vector<Cut> cases = {
        {"a😀b", 2, "a😀"},
        {"Привет", 4, "Прив"},
        {"日本語", 0, ""},
        {"日本語", 5, "日本語"},
    };
    for (const auto& c : cases) EXPECT_EQ(Utf8::CutToCodePoints(c.text, c.limit), c.expected) << c.text;
}

TEST(Utf8Test, ConvertsToAndFromUtf16) {
    for (const std::string text : {"", "hello", "Привет", "日本語", "a😀b", "Ж日😀x"}) {
        const auto wide = Utf8::ToUtf16(text);
        EXPECT_EQ(wide.size(), Utf8::Utf16Length(text));
        EXPECT_EQ(Utf8::FromUtf16(wide), text);
    }
    // U+1F600 less 0x10000 is 0xF600; its upper ten bits, 0x3D, give 0xD83D and its lower ten,
    // 0x200, give 0xDE00.
    EXPECT_EQ(Utf8::ToUtf16("a😀"), (std::u16string{u'a', char16_t(0xD83D), char16_t(0xDE00)}));
    // A bad byte becomes U+FFFD, so text like this does not survive the round trip made above.
    EXPECT_EQ(Utf8::ToUtf16("a\xFF"), (std::u16string{u'a', char16_t(0xFFFD)}));
    // Unpaired surrogates, leading and trailing.
    EXPECT_EQ(Utf8::FromUtf16(std::u16string{char16_t(0xD83D), u'x'}), "\xEF\xBF\xBDx");
    EXPECT_EQ(Utf8::FromUtf16(std::u16string{u'x', char16_t(0xDE00)}), "x\xEF\xBF\xBD");
}

}  // namespace
}  // namespace orvane
