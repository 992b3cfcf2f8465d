/*
 * Checks how widgets are linked, looked up, positioned and destroyed, on trees built in each test.
 * A tree owns its children, and the tests hold plain references, raw pointers or WidgetRefs into
 * it, so much of what is checked is who owns a widget after an add, a detach or a destroy. The
 * lookup tests share one fixture whose tree repeats names on purpose.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/Widget.h"
#include "platform/ui/WidgetRef.h"

namespace orvane {
namespace {

// Lets sibling order be compared as text, so a failure prints names instead of addresses. The
// pointers must not be null.
std::vector<std::string> Names(const std::vector<Widget*>& widgets) {
    std::vector<std::string> names;
    for (auto* w : widgets) names.push_back(w->Name());
    return names;
}

TEST(WidgetTest, ChildrenKeepSiblingOrderAndInsertClampsPastTheEnd) {
    Widget root("Root");
    root.AddChild("B");
    root.InsertChild(0, std::make_unique<Widget>("A"));
    // Only A and B exist here, so index 99 is past the end and C must land at index 2.
    root.InsertChild(99, std::make_unique<Widget>("C"));
    EXPECT_EQ(Names(root.Children()), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(root.ChildAt(2).SiblingIndex(), 2u);
    EXPECT_EQ(root.ChildAt(0).Parent(), &root);
}

TEST(WidgetTest, ActiveInHierarchyFollowsEveryAncestor) {
    Widget root("Root");
    auto& panel = root.AddChild("Panel");
    auto& leaf = panel.AddChild("Leaf");
    EXPECT_TRUE(leaf.IsActiveInHierarchy());
    panel.SetActive(false);
    EXPECT_TRUE(leaf.IsActiveSelf());
    EXPECT_FALSE(leaf.IsActiveInHierarchy());
    // The panel is switched on again so that the root is the only inactive ancestor in the last
    // check.
    panel.SetActive(true);
    root.SetActive(false);
    EXPECT_FALSE(leaf.IsActiveInHierarchy());
}

class FindTest : public ::testing::Test {
protected:
    // Root
    //   A (inactive)
    //     X
    //   A
    //     Middle
    //       B (a label)
    //   B (a button)
    void SetUp() override {
        // Two siblings named A make a path lookup go on to the second when the first has no match
        // below it.
        auto& firstA = root.AddChild("A");
        firstA.SetActive(false);
        firstA.AddChild("X");
        auto& secondA = root.AddChild("A");
        deepB = &secondA.AddChild("Middle").AddChild<Label>("B", "deep");
        buttonB = &root.AddChild<Button>("B");
    }
    Widget root{"Root"};
    // Both pointers refer to widgets owned by root; SetUp fills them before each test body.
    Label* deepB = nullptr;
    Button* buttonB = nullptr;
};

TEST_F(FindTest, FindsByNameAndPathIncludingInactiveOnes) {
    struct Case {
        const char* path;
        const char* expectedName;  // null: nothing found
    };
    std::vector<Case> cases = {
        {"X", "X"},            // below an inactive widget
        {"A/X", "X"},          // path through the inactive first A
        {"A/B", "B"},          // the first A has no B; the second one does
        {"A/Middle/B", "B"},   // every segment may sit deeper than a direct child
        {"Missing", nullptr},  //
        {"A/Missing", nullptr},
        {"", nullptr},
        {"A//B", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        Widget* found = root.Find(c.path);
        if (!c.expectedName) {
            EXPECT_EQ(found, nullptr);
        } else {
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(found->Name(), c.expectedName);
        }
    }
    // Two widgets are named B, so the name check in the table cannot tell them apart; the address
    // can.
    EXPECT_EQ(root.Find("A/B"), deepB);
}

TEST_F(FindTest, TypedFindSkipsSameNamedWidgetsOfAnotherKind) {
    EXPECT_EQ(root.Find("B"), deepB);  // depth first: the label comes first
    EXPECT_EQ(root.Find<Button>("B"), buttonB);
    EXPECT_EQ(root.Find<Label>("B"), deepB);
    // The button B hangs directly under root, not below an A, so the path rules it out.
    EXPECT_EQ(root.Find<Button>("A/B"), nullptr);
    EXPECT_EQ(root.FindAll<Label>(), (std::vector<Label*>{deepB}));
    // Six are both A widgets, X, Middle and both B widgets: inactive ones count, root itself does
    // not.
    EXPECT_EQ(root.FindAll<Widget>().size(), 6u);
}

TEST(WidgetTest, PositionAddsAnchoredPositionsUpTheTree) {
    Widget root("Root");
    root.Rect().anchoredPosition = {10, 20};
    auto& child = root.AddChild("Child");
    child.Rect().anchoredPosition = {1, 2};
    EXPECT_EQ(child.Position(), (Vector2{11, 22}));
    // Root contributes (10, 20), so reaching (0, 0) takes an anchored position of (-10, -20).
    child.SetPosition({0, 0});
    EXPECT_EQ(child.Rect().anchoredPosition, (Vector2{-10, -20}));
}

TEST(WidgetTest, DestroyedWidgetsAndTheirChildrenExpireTheirRefs) {
    Widget root("Root");
    auto& panel = root.AddChild("Panel");
    WidgetRef<Widget> panelRef = panel;
    WidgetRef<Label> labelRef = panel.AddChild<Label>("Label");
    EXPECT_TRUE(labelRef);
    EXPECT_TRUE(panel.Destroy());
    // The references panel and its label are dead from here on; only the refs may still be asked.
    EXPECT_FALSE(panelRef);
    EXPECT_EQ(labelRef.Get(), nullptr);
    EXPECT_EQ(root.ChildCount(), 0u);
    EXPECT_FALSE(root.Destroy());  // owned by this test, not by a parent
}

TEST(WidgetTest, DetachHandsTheChildOverAndRejectsStrangers) {
    Widget root("Root");
    Widget stranger("Stranger");
    auto& child = root.AddChild("Child");
    EXPECT_EQ(root.DetachChild(stranger), nullptr);
    EXPECT_FALSE(root.RemoveChild(stranger));
    auto detached = root.DetachChild(child);
    // The same object comes back, now owned by the test, so the reference child stays usable
    // through the second adoption.
    ASSERT_EQ(detached.get(), &child);
    EXPECT_EQ(detached->Parent(), nullptr);
    stranger.AddChild(std::move(detached));
    EXPECT_EQ(child.Parent(), &stranger);
}

TEST(WidgetTest, AdoptingAnAncestorOrNothingThrows) {
    auto top = std::make_unique<Widget>("Top");
    Widget& inner = top->AddChild("Inner");
    // Success would make Top a child of its own descendant. The throw must come before ownership
    // is taken, or the checks below would find top empty.
    EXPECT_THROW(inner.AddChild(std::move(top)), std::invalid_argument);
    ASSERT_NE(top, nullptr);  // still the caller's
    EXPECT_EQ(inner.Parent(), top.get());
    EXPECT_THROW(inner.AddChild(std::unique_ptr<Widget>{}), std::invalid_argument);
}

TEST(WidgetTest, OwningCanvasIsTheNearestOne) {
    Canvas outer("Outer");
    auto& inner = outer.AddChild<Canvas>("Inner");
    auto& leaf = inner.AddChild("Leaf");
    EXPECT_EQ(leaf.OwningCanvas(), &inner);
    EXPECT_EQ(inner.OwningCanvas(), &inner);
    Widget loose("Loose");
    EXPECT_EQ(loose.OwningCanvas(), nullptr);
}

}  // namespace
}  // namespace orvane
