// Views: what a file says about its widgets, and the warnings a bad file gets instead of a crash.
#include <gtest/gtest.h>

#include <fstream>

#include "app/desktop/View.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "support/TempDir.h"

namespace orvane {
namespace {

// Parses small JSON view files and checks which entry a widget path gets, which warnings faulty
// values raise and which widgets are left without an entry. The fixture builds one widget tree,
// Menu with a panel, a title and two captioned buttons, and points Resources at a fresh temporary
// folder. Parse and Find work on path strings alone, while Check and WidgetsWithoutEntry also need
// the tree. Warnings go to the captured log, which a test looping over several files has to clear
// before each one.
class ViewTest : public ::testing::Test {
protected:
    ViewTest() : root("Menu") {
        auto& panel = root.AddChild<Widget>("Panel");
        panel.AddChild<Label>("Title", "Hello");
        auto& list = panel.AddChild<Widget>("List");
        list.AddChild<Button>("One").AddChild<Label>("Caption", "1");
        list.AddChild<Button>("Two").AddChild<Label>("Caption", "2");
        Resources::SetRoot(dir.Path());
    }

    // Declared first, so it is set up before the other members and outlives them.
    ScopedLogCapture log;
    testing::TempDir dir;
    Canvas root;
};

TEST_F(ViewTest, ReadsEveryKeyOfAnEntry) {
    View view = View::Parse("Menu", R"({"widgets": {"Panel": {
        "anchorMin": [0, 0.5], "anchorMax": [1, 1], "pivot": [0, 1], "offset": [10, -20], "size": [-40, 300],
        "color": "#102030", "textColor": "FFFFFF80", "hoverColor": "#203040", "pressedColor": "#000000",
        "sprite": "art/panel", "fontSize": 48, "bold": true, "align": "right", "valign": "bottom",
        "radius": 12, "padding": 8, "spacing": 4, "layout": "row", "height": 90, "minHeight": 200, "scroll": true}}})");
    const ViewEntry* entry = view.Find("Panel");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->anchorMin, (Vector2{0, 0.5f}));
    EXPECT_EQ(entry->anchorMax, (Vector2{1, 1}));
    EXPECT_EQ(entry->pivot, (Vector2{0, 1}));
    EXPECT_EQ(entry->offset, (Vector2{10, -20}));
    EXPECT_EQ(entry->size, (Vector2{-40, 300}));
    EXPECT_EQ(entry->color, Color::FromHex("102030"));
    EXPECT_EQ(entry->textColor, Color::FromHex("FFFFFF80"));
    EXPECT_EQ(entry->sprite, "art/panel");
    EXPECT_EQ(entry->fontSize, 48);
    EXPECT_TRUE(entry->bold);
    EXPECT_EQ(entry->align, TextAlign::Right);
    EXPECT_EQ(entry->valign, TextVAlign::Bottom);
    EXPECT_EQ(entry->layout, ChildLayout::Row);
    EXPECT_EQ(entry->height, 90);
    EXPECT_EQ(entry->minHeight, 200);
    EXPECT_TRUE(entry->scroll);
    // Set here because the entry carries anchors, an offset and a size; an entry with only a font
    // size leaves it false.
    EXPECT_TRUE(entry->placed);
    // No art/panel file was written, yet parsing alone stays silent about it.
    EXPECT_EQ(log->Count(LogLevel::Warning), 0u);
}

TEST_F(ViewTest, AnExactPathWinsOverAPattern) {
    View view = View::Parse("Menu", R"({"widgets": {"Panel/List/*": {"fontSize": 20}, "Panel/List/Two": {"fontSize": 30}}})");
    // One is reached only through the pattern and gets 20; Two matches both keys and takes 30 from
    // its exact path.
    EXPECT_EQ(view.Find("Panel/List/One")->fontSize, 20);
    EXPECT_EQ(view.Find("Panel/List/Two")->fontSize, 30);
    EXPECT_FALSE(view.Find("Panel/List/One")->placed);  // style only: laid out like the rest
    // A '*' stands for exactly one part of a path, so "Panel/List" is one part too short for the
    // pattern and the caption below is one too long.
    EXPECT_EQ(view.Find("Panel/List"), nullptr);
    EXPECT_EQ(view.Find("Panel/List/One/Caption"), nullptr);
}

TEST_F(ViewTest, OfSeveralMatchingPatternsTheMostSpecificWins) {
    // Keys come back sorted, so a general pattern must not win by sorting first.
    View view = View::Parse("Menu", R"({"widgets": {"*/List/*": {"fontSize": 40}, "Panel/*/*": {"fontSize": 10},
                                                   "Panel/*/Two": {"fontSize": 30}, "Panel/List/*": {"fontSize": 20}}})");
    struct Case {
        const char* path;
        float fontSize;
    };
    const Case cases[] = {
        {"Panel/List/One", 20},    // fewer '*' parts than Panel/*/* and */List/*
        {"Panel/List/Two", 20},    // as many as Panel/*/Two, whose '*' comes earlier
        {"Panel/Other/Two", 30},
        {"Panel/Other/One", 10},
        {"Menu/List/One", 40},
    };
    // Some of these paths name no widget of the fixture's tree; that does not matter, since Find
    // compares strings and Check is not called.
    for (const auto& c : cases) {
        const ViewEntry* entry = view.Find(c.path);
        ASSERT_NE(entry, nullptr) << c.path;
        EXPECT_EQ(entry->fontSize, c.fontSize) << c.path;
    }
}

TEST_F(ViewTest, BadFilesAreWarnedAboutAndTheRestStillCounts) {
    struct Case {
        const char* text;
        const char* warning;
    };
    // Each text holds one fault beside one sound font size of 30, so a case shows both the warning
    // and that the rest of the file is kept.
    const Case cases[] = {
        {R"({"widgets": {"Panel/Nowhere": {"fontSize": 20}, "Panel": {"fontSize": 30}}})", "View Menu: no widget at 'Panel/Nowhere'"},
        {R"({"widgets": {"Panel": {"color": "#12345", "fontSize": 30}}})", "View Menu: bad colour in 'color' \"#12345\" at 'Panel'"},
        {R"({"widgets": {"Panel": {"color": 7, "fontSize": 30}}})", "View Menu: bad colour in 'color' 7 at 'Panel'"},
        {R"({"widgets": {"Panel": {"sprite": "art/none", "fontSize": 30}}})", "View Menu: missing sprite 'art/none' at 'Panel'"},
        {R"({"widgets": {"Panel": {"sprite": "../secret", "fontSize": 30}}})", "View Menu: missing sprite '../secret' at 'Panel'"},
        {R"({"widgets": {"Panel": {"size": [1], "fontSize": 30}}})", "View Menu: 'size' needs two numbers at 'Panel'"},
        {R"({"widgets": {"Panel": {"align": "middle", "fontSize": 30}}})", "View Menu: unknown align 'middle' at 'Panel'"},
        {R"({"widgets": {"Panel": {"scroll": "yes", "fontSize": 30}}})", "View Menu: 'scroll' needs true or false at 'Panel'"},
        {R"({"widgets": {"Panel": {"fontSize": -3}, "Panel/Title": {"fontSize": 30}}})", "View Menu: 'fontSize' needs to be above 0 at 'Panel'"},
    };
    for (const auto& c : cases) {
        // The log is shared by all the cases; without this the count of exactly one below would
        // fail from the second case on.
        log->Clear();
        View view = View::Parse("Menu", c.text);
        // Parse has no tree to look at, so a path without a widget, such as 'Panel/Nowhere', can
        // only be noticed once the root is handed over here.
        view.Check(root);
        EXPECT_TRUE(log->Contains(LogLevel::Warning, c.warning)) << c.text;
        EXPECT_EQ(log->Count(LogLevel::Warning), 1u) << c.text;
        // Every case has a "Panel" entry, so the lookup is not null. In the last case its -3 is
        // rejected and the size stays unset, so the sound value is read from "Panel/Title"
        // instead.
        const ViewEntry* kept = view.Find("Panel")->fontSize ? view.Find("Panel") : view.Find("Panel/Title");
        EXPECT_EQ(kept->fontSize, 30) << c.text;
    }
}

TEST_F(ViewTest, AFileThatIsNotAViewLeavesEverythingToTheAutomaticLayout) {
    // Text that is not JSON, a top level that is not an object, "widgets" of the wrong type and
    // "widgets" left out: each gives one warning and no entries.
    for (const char* text : {"not json", "[1, 2]", R"({"widgets": 3})", "{}"}) {
        log->Clear();
        View view = View::Parse("Menu", text);
        EXPECT_TRUE(view.Entries().empty()) << text;
        EXPECT_EQ(log->Count(LogLevel::Warning), 1u) << text;
    }
}

TEST_F(ViewTest, LoadsFromTheContentAndFindsItsSprites) {
    std::filesystem::create_directories(dir / "ui");
    std::filesystem::create_directories(dir / "art");
    // The temporary stream closes at the end of the statement, so the file is complete before Load
    // reads it. Its bytes are no image, which shows that Check does not decode the picture.
    std::ofstream(dir / "art" / "panel.png") << "not really a picture";
    std::ofstream(dir / "ui" / "Menu.json") << R"({"widgets": {"Panel": {"sprite": "art/panel"}}})";
    View view = View::Load("Menu");
    // Asserted before Check, since an empty view would also have nothing to complain about and the
    // next line would prove little.
    ASSERT_NE(view.Find("Panel"), nullptr);
    EXPECT_TRUE(view.Check(root).empty());
    EXPECT_TRUE(SpriteFile("art/panel").has_value());
    // A name without a file gives an empty view rather than a failure.
    EXPECT_TRUE(View::Load("Elsewhere").Entries().empty());
}

TEST_F(ViewTest, ListsTheWidgetsWithoutAnEntry) {
    // An entry with no keys still counts as an entry. The pattern covers One and Two but neither
    // List above them nor the captions below, so those three are listed, in this order.
    View view = View::Parse("Menu", R"({"widgets": {"Panel": {}, "Panel/Title": {}, "Panel/List/*": {}}})");
    EXPECT_EQ(WidgetsWithoutEntry(root, view),
              (std::vector<std::string>{"Panel/List", "Panel/List/One/Caption", "Panel/List/Two/Caption"}));
}

}  // namespace
}  // namespace orvane
