/*
 * Covers turning marked-up text into what a reader sees, both through RichText::Strip and through
 * Label, and converting colours to and from hex. Strip drops known style tags, puts a newline or a
 * bracketed note in place of others, and leaves unknown or unfinished tags as text.
 */
#include <gtest/gtest.h>

#include "platform/ui/Color.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichText.h"

namespace orvane {
namespace {

TEST(RichTextTest, StripsKnownTagsAndKeepsEverythingElse) {
    struct Case {
        const char* text;
        const char* plain;
    };
    std::vector<Case> cases = {
        {"plain", "plain"},
        {"<b>bold</b> move", "bold move"},
        {"<B>Upper</B>", "Upper"},
        {"<color=#FF8800>orange</color>", "orange"},
        {"<color=#FF8800CC>Mira</color>: hi", "Mira: hi"},
        {"<color=\"red\">quoted</color>", "quoted"},
        {"<size=48>big</size><size=+2>ger</size>", "bigger"},
        {"<i><u><s>all</s></u></i>", "all"},
        {"Price: <sprite=3> 50", "Price: [sprite=3] 50"},
        {"<sprite name=\"coin\">", "[sprite=coin]"},
        {"<sprite>", "[sprite]"},
        {"one<br>two", "one\ntwo"},
        {"a < b and c > d", "a < b and c > d"},
        {"I <3 you", "I <3 you"},
        {"<unknown>tag</unknown>", "<unknown>tag</unknown>"},
        {"<bold>not b</bold>", "<bold>not b</bold>"},
        {"<b", "<b"},
        {"<<b>x</b>", "<x"},
        {"</br>", "</br>"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A bracket that opens no known tag is kept and scanning goes on after it, so "<<b>x</b>"
        // gives "<x".
        EXPECT_EQ(RichText::Strip(c.text), c.plain);
    }
}

TEST(RichTextTest, LabelReadsAsPlainTextAndDumpsOnOneLine) {
    Label label("Line", "<color=#FFFFFFFF>Ada</color>: first<br>second");
    EXPECT_EQ(label.PlainText(), "Ada: first\nsecond");
    // The newline is written as a backslash and an n, which keeps the dump to one line.
    EXPECT_EQ(label.DumpLine(), "label Line: Ada: first\\nsecond");
    label.SetText("<b></b>");
    EXPECT_EQ(label.DumpLine(), "");  // nothing a reader would see
}

TEST(ColorTest, HexRoundTripsAndRejectsMalformedText) {
    // 0.5 * 255 = 127.5 rounds up to 128, which is 80 in hex. Alpha is left out here and counts as
    // 1.
    EXPECT_EQ((Color{1, 0.5f, 0}).ToHex(), "FF8000FF");
    EXPECT_EQ((Color{2, -1, 0, 0}).ToHex(), "FF000000");  // clamped
    EXPECT_EQ(Color::FromHex("#FF8000"), (Color{1, 128 / 255.0f, 0, 1}));
    EXPECT_EQ(Color::FromHex("00000080")->ToHex(), "00000080");
    // Only six or eight hex digits pass, with or without the leading #. The rejected texts have
    // zero, three, seven or nine digits, or a letter that is not hex.
    for (auto* bad : {"", "#", "FFF", "#FF80001", "GG0000", "#FF8000FFF"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(Color::FromHex(bad).has_value());
    }
}

}  // namespace
}  // namespace orvane
