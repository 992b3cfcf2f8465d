// Layout: rects from view entries in the parent's box, and the column rule for the rest.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/desktop/Layout.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollSnapList.h"

namespace orvane {
namespace {

// An entry's anchor is a fraction of the parent's box and its pivot the same fraction of the
// widget's own, both measured from the top left with y growing downward; the offset then shifts
// the result. An entry without a pivot is placed by its centre.
TEST(LayoutTest, EntriesAnchorInTheParentsBox) {
    struct Case {
        const char* entry;
        Box box;
    };
    const Box parent{100, 200, 800, 1000};
    // First case: the anchor point is 100 + 400 = 500 across and 200 + 500 = 700 down, and half
    // the size comes off for the centre pivot, giving 400, 650. With split anchors the size is
    // added to the anchored span instead: 800 - 40 = 760 wide, 1000 - 100 = 900 tall. In the last
    // case the span has no height, so 400 is the whole height, and the bottom edge lies at 1200 -
    // 30 = 1170, hence y 770.
    const Case cases[] = {
        {R"({"anchor": [0.5, 0.5], "size": [200, 100]})", {400, 650, 200, 100}},
        {R"({"anchor": [0, 0], "pivot": [0, 0], "offset": [10, 20], "size": [50, 60]})", {110, 220, 50, 60}},
        {R"({"anchor": [1, 1], "pivot": [1, 1], "size": [50, 60]})", {850, 1140, 50, 60}},
        {R"({"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [-40, -100]})", {120, 250, 760, 900}},
        {R"({"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "offset": [0, -30], "size": [0, 400]})", {100, 770, 800, 400}},
    };
    for (const auto& c : cases) {
        View view = View::Parse("T", std::string(R"({"widgets": {"A": )") + c.entry + "}}");
        EXPECT_EQ(EntryBox(*view.Find("A"), parent), c.box) << c.entry;
    }
}

// Children fill the panel's width less its padding, 600 - 2 * 20 = 560, and a button with no entry
// is 130 tall.
TEST(LayoutTest, WidgetsWithoutEntriesStackInAColumnAndInactiveOnesTakeNoRoom) {
    Canvas root("T");
    auto& panel = root.AddChild<Widget>("Panel");
    auto& first = panel.AddChild<Button>("First");
    auto& hidden = panel.AddChild<Button>("Hidden");
    hidden.SetActive(false);
    auto& second = panel.AddChild<Button>("Second");
    View view = View::Parse("T", R"({"widgets": {"Panel": {"anchor": [0, 0], "pivot": [0, 0], "size": [600, 800],
                                                          "padding": 20, "spacing": 10}}})");
    Layout layout = Layout::Compute(root, view);
    EXPECT_EQ(*layout.BoxOf(panel), (Box{0, 0, 600, 800}));
    EXPECT_EQ(*layout.BoxOf(first), (Box{20, 20, 560, 130}));
    // 20 of padding + 130 for First + 10 of spacing = 160. Hidden adds neither its height nor a
    // second gap, which would have put this at 300.
    EXPECT_EQ(*layout.BoxOf(second), (Box{20, 160, 560, 130}));
    // An inactive widget has no box at all, so callers must check the pointer before using it.
    EXPECT_EQ(layout.BoxOf(hidden), nullptr);
}

// The spacing comes off before the width is shared: (1000 - 20) / 2 = 490 each, so B starts at 490
// + 20 = 510. The wildcard entry sets only a colour, so it must not count as a placement and pull
// the buttons out of the row.
TEST(LayoutTest, ARowSharesTheWidthAndAStyleEntryKeepsTheAutomaticPlace) {
    Canvas root("T");
    auto& bar = root.AddChild<Widget>("Bar");
    auto& a = bar.AddChild<Button>("A");
    auto& b = bar.AddChild<Button>("B");
    View view = View::Parse("T", R"({"widgets": {"Bar": {"anchor": [0, 0], "pivot": [0, 0], "size": [1000, 100],
                                                        "layout": "row", "padding": 0, "spacing": 20},
                                                "Bar/*": {"color": "#FF0000"}}})");
    Layout layout = Layout::Compute(root, view);
    EXPECT_EQ(*layout.BoxOf(a), (Box{0, 0, 490, 100}));
    EXPECT_EQ(*layout.BoxOf(b), (Box{510, 0, 490, 100}));
}

TEST(LayoutTest, TheModelsOwnPositionMovesAWidgetAndListPanelsScroll) {
    Canvas root("T");
    auto& moved = root.AddChild<Button>("Moved");
    moved.Rect().anchoredPosition = {30, 40};  // y up, as game code writes it
    auto& list = root.AddChild<ScrollSnapList>("List");
    auto& p0 = list.AddPanel("P0");
    auto& p1 = list.AddPanel("P1");
    // The snap must be instant, as no frame runs between here and the layout.
    list.GoTo(1, SnapTransition::Instant);
    View view = View::Parse("T", R"({"widgets": {"Moved": {"anchor": [0, 0], "pivot": [0, 0], "size": [100, 100]},
                                                "List": {"anchor": [0, 0], "pivot": [0, 0], "offset": [0, 500], "size": [1000, 600]}}})");
    Layout layout = Layout::Compute(root, view);
    // The model's y is flipped on its way into the box: 40 up from the top edge gives -40.
    EXPECT_EQ(*layout.BoxOf(moved), (Box{30, -40, 100, 100}));
    EXPECT_EQ(*layout.BoxOf(p1), (Box{0, 500, 1000, 600}));
    // Panels lie side by side, each as wide as the list, so with P1 current P0 sits one width to
    // the left: 0 - 1000.
    EXPECT_EQ(*layout.BoxOf(p0), (Box{-1000, 500, 1000, 600}));
}

TEST(LayoutTest, AMinimumHeightGrowsToHoldTheChildrenSoNothingOverlapsTheNextOne) {
    Canvas root("T");
    auto& list = root.AddChild<Widget>("List");
    auto& small = list.AddChild<Button>("Small");
    small.AddChild<Label>("A", "a");
    auto& big = list.AddChild<Button>("Big");
    for (const char* name : {"A", "B", "C", "D", "E", "F"}) big.AddChild<Label>(name, name);
    auto& after = list.AddChild<Button>("After");
    View view = View::Parse("T", R"({"widgets": {"List": {"anchor": [0, 0], "pivot": [0, 0], "size": [500, 1500],
                                                         "padding": 0, "spacing": 10},
                                                "List/*": {"minHeight": 200, "padding": 10, "spacing": 0},
                                                "List/*/*": {"height": 50}}})");
    Layout layout = Layout::Compute(root, view);
    EXPECT_EQ(*layout.BoxOf(small), (Box{0, 0, 500, 200}));
    // Small needs only 50 + 2 * 10 = 70 and stays at the minimum of 200. Big needs 6 * 50 + 2 * 10
    // = 320 and outgrows it, starting at 200 + 10 = 210 and ending at 530, so After begins at 540.
    EXPECT_EQ(*layout.BoxOf(big), (Box{0, 210, 500, 320}));
    const Box last = *layout.BoxOf(*big.Find("F"));
    EXPECT_EQ(last.y + last.h, 520);  // inside the card's padding
    EXPECT_EQ(layout.BoxOf(after)->y, 540);
}

TEST(LayoutTest, AScrollingColumnMovesByItsOffsetHeldToItsContent) {
    Canvas root("T");
    auto& list = root.AddChild<Widget>("List");
    std::vector<Button*> rows;
    for (int i = 0; i < 5; ++i) rows.push_back(&list.AddChild<Button>("Row" + std::to_string(i)));  // 130 each
    auto& fits = root.AddChild<Widget>("Fits");
    fits.AddChild<Button>("Only");
    View view = View::Parse("T", R"({"widgets": {
        "List": {"anchor": [0, 0], "pivot": [0, 0], "offset": [0, 100], "size": [500, 300], "padding": 0, "spacing": 0, "scroll": true},
        "Fits": {"anchor": [0, 0], "pivot": [0, 0], "offset": [0, 1000], "size": [500, 300], "scroll": true}}})");
    struct Case {
        std::optional<float> asked;
        float offset;
    };
    // 650 of rows in a 300 tall box: up to 350.
    const Case cases[] = {{std::nullopt, 0}, {100, 100}, {-50, 0}, {350, 350}, {1000, 350}};
    for (const auto& c : cases) {
        // Offsets are keyed by the widget's address, and a widget missing from the map counts as
        // unscrolled. A fresh map for each case keeps one request from leaking into the next.
        ScrollOffsets offsets;
        if (c.asked) offsets[&list] = *c.asked;
        Layout layout = Layout::Compute(root, view, Layout::kReferenceFrame, &offsets);
        const ScrollRange* range = layout.ScrollOf(list);
        ASSERT_NE(range, nullptr);
        EXPECT_EQ(range->max, 350);
        // The range reports the offset after clamping, not the one asked for: -50 becomes 0 and
        // 1000 becomes 350.
        EXPECT_EQ(range->offset, c.offset) << c.asked.value_or(-1);
        // Scrolling moves the rows only; the list's own box stays put.
        EXPECT_EQ(*layout.BoxOf(list), (Box{0, 100, 500, 300}));
        EXPECT_EQ(layout.BoxOf(*rows.front())->y, 100 - c.offset);
        // The last row starts after four others, 4 * 130 = 520. At the full offset of 350 it
        // begins at 270 and ends at 400, exactly the list's bottom edge.
        EXPECT_EQ(layout.BoxOf(*rows.back())->y, 100 + 520 - c.offset);
        ASSERT_NE(layout.BoxOf(*rows[2]), nullptr);
        EXPECT_EQ(layout.ScrollOf(fits)->max, 0);  // what fits does not scroll
        // A null range means the widget is not a scrolling one, unlike a range whose max is 0.
        EXPECT_EQ(layout.ScrollOf(root), nullptr);
    }
}

TEST(LayoutTest, ALabelIsAsTallAsItsWrappedLines) {
    Canvas root("T");
    // One word with no spaces, so wrapping has to break inside it.
    auto& label = root.AddChild<Label>("Text", std::string(60, 'x'));
    label.SetFontSize(40);
    View view;
    float oneLine = Layout::PreferredHeight(label, view, root, 10000);
    float wrapped = Layout::PreferredHeight(label, view, root, 400);
    EXPECT_GT(oneLine, 40);
    // More than twice the height of one line means at least three lines at a width of 400.
    EXPECT_GT(wrapped, oneLine * 2);
    label.SetText("");
    EXPECT_EQ(Layout::PreferredHeight(label, view, root, 400), 0);
}

}  // namespace
}  // namespace orvane
