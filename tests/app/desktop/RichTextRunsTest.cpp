// The rich text a label carries, cut into runs for drawing.
#include <gtest/gtest.h>

#include "app/desktop/RichTextRuns.h"
#include "platform/ui/RichText.h"

namespace orvane {
namespace {

// Feeds marked-up strings to ParseRichText at a base size of 40 and checks the flat list of
// TextRun it returns. A run ends where the style changes or an icon comes in, and nested tags add
// up, so "both" is bold and italic. The run texts and reveal lengths are also compared with
// RichText::Strip, so the drawing and the stripped text cannot drift apart.
TEST(RichTextRunsTest, TagsBecomeStylesOfRuns) {
    auto runs = ParseRichText("Hi <b>bold <i>both</i></b> <color=#FF0000>red</color> <size=50%>small</size><br>end", 40);
    ASSERT_EQ(runs.size(), 8u);
    EXPECT_EQ(runs[0], (TextRun{"Hi ", {}, false, false, {}, 40}));
    EXPECT_EQ(runs[1], (TextRun{"bold ", {}, true, false, {}, 40}));
    EXPECT_EQ(runs[2], (TextRun{"both", {}, true, true, {}, 40}));
    EXPECT_EQ(runs[3].text, " ");
    EXPECT_EQ(runs[4], (TextRun{"red", {}, false, false, Color{1, 0, 0, 1}, 40}));
    // A percentage is taken of the base size: 50% of 40 gives 20.
    EXPECT_EQ(runs[6], (TextRun{"small", {}, false, false, {}, 20}));
    // The line break makes no run of its own but opens the text that follows it.
    EXPECT_EQ(runs[7].text, "\nend");
}

TEST(RichTextRunsTest, SpritesAreIconRunsAndCountAsThePrinterCountsThem) {
    const char* text = "You have <sprite=0> 30 and <sprite name=\"clock\"> left";
    auto runs = ParseRichText(text, 40);
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[1].sprite, "0");
    EXPECT_EQ(runs[3].sprite, "clock");
    size_t length = 0;
    for (const auto& run : runs) length += run.RevealLength();
    EXPECT_EQ(length, RichText::Strip(text).size());
}

TEST(RichTextRunsTest, WhatIsNotATagStaysText) {
    struct Case {
        const char* text;
        const char* shown;
    };
    const Case cases[] = {
        {"a < b", "a < b"},
        {"<3 you", "<3 you"},
        {"<unknown>x</unknown>", "<unknown>x</unknown>"},
        {"<u>under</u><nobr>kept</nobr>", "underkept"},
        {"</b>closing first", "closing first"},
        {"<size=huge>x</size>", "x"},
    };
    for (const auto& c : cases) {
        std::string shown;
        for (const auto& run : ParseRichText(c.text, 40)) shown += run.text;
        EXPECT_EQ(shown, c.shown) << c.text;
        EXPECT_EQ(shown, RichText::Strip(c.text)) << c.text;
    }
}

}  // namespace
}  // namespace orvane
