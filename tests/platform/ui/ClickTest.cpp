/*
 * Checks when a click reaches a button or toggle, and which reason is given when it does not. The
 * decision looks at the widget, its ancestors and what is drawn over it, and for a canvas on a
 * UIStack also at the canvases above and the stack's blocker. The table test arranges a fresh
 * Screen for each case, then compares the reason from CheckClick with what Click really does. The
 * later tests cover canvas order, the lifetimes of canvases and stacks, a listener that destroys
 * its own button, and toggles.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIStack.h"
#include "platform/ui/WidgetRef.h"

namespace orvane {
namespace {

// A screen canvas at order 0 with Panel (a canvas group) > Play (a button), and an empty popup
// canvas at order 10 that cases fill as they need.
struct Screen {
    // The listener captures this, so a Screen has to stay where it was built. The tests create it
    // in place as a local.
    Screen() {
        stack.Add(base);
        stack.Add(popup);
        panel = &base.AddChild<CanvasGroup>("Panel");
        play = &panel->AddChild<Button>("Play");
        subscription = play->OnClick().Subscribe([this] { ++clicks; });
    }
    // Members are destroyed in reverse order: the held scope and the subscription go first, then
    // the canvases, and the stack they were added to goes last.
    UIStack stack;
    Canvas base{"Base", 0};
    Canvas popup{"Popup", 10};
    CanvasGroup* panel = nullptr;
    Button* play = nullptr;
    int clicks = 0;
    Subscription subscription;
    // Empty unless a case stores a scope here. Keeping it in the Screen holds the block after
    // arrange has returned, while the click is checked.
    InteractionBlocker::Scope held;
};

TEST(ClickTest, AClickReachesTheButtonOnlyWhenNothingStopsIt) {
    struct Case {
        const char* name;
        std::function<void(Screen&)> arrange;
        ClickRefusal expected;
    };
    std::vector<Case> cases = {
        {"nothing in the way", [](Screen&) {}, ClickRefusal::None},
        {"button not interactable", [](Screen& s) { s.play->SetInteractable(false); }, ClickRefusal::NotInteractable},
        {"button inactive", [](Screen& s) { s.play->SetActive(false); }, ClickRefusal::Inactive},
        {"inactive and not interactable reads as inactive",
         [](Screen& s) {
             // Two reasons apply at once here. The inactive parent wins over the button's own
             // flag, so the order of the checks is part of what callers see.
             s.play->SetInteractable(false);
             s.panel->SetActive(false);
         },
         ClickRefusal::Inactive},
        {"parent inactive", [](Screen& s) { s.panel->SetActive(false); }, ClickRefusal::Inactive},
        {"canvas inactive", [](Screen& s) { s.base.SetActive(false); }, ClickRefusal::Inactive},
        {"group not interactable", [](Screen& s) { s.panel->SetInteractable(false); }, ClickRefusal::NotInteractable},
        {"canvas not interactable", [](Screen& s) { s.base.SetInteractable(false); }, ClickRefusal::NotInteractable},
        {"group lets clicks through", [](Screen& s) { s.panel->SetBlocksRaycasts(false); }, ClickRefusal::PassesThrough},
        {"transparent group still takes clicks", [](Screen& s) { s.panel->SetAlpha(0); }, ClickRefusal::None},
        {"modal canvas above", [](Screen& s) { s.popup.SetModal(true); }, ClickRefusal::Covered},
        {"modal canvas above but inactive",
         [](Screen& s) {
             s.popup.SetModal(true);
             // An inactive canvas covers nothing, even when it is modal.
             s.popup.SetActive(false);
         },
         ClickRefusal::None},
        {"modal canvas above faded out (lets clicks through)",
         [](Screen& s) {
             s.popup.SetModal(true);
             s.popup.SetAlpha(0);
             // This flag is what opens the way, not the alpha: the next case sets alpha 0 alone
             // and the click is still covered.
             s.popup.SetBlocksRaycasts(false);
         },
         ClickRefusal::None},
        {"modal canvas above that is merely transparent",
         [](Screen& s) {
             s.popup.SetModal(true);
             s.popup.SetAlpha(0);
         },
         ClickRefusal::Covered},
        {"modal canvas below",
         [](Screen& s) {
             s.popup.SetModal(true);
             // Order -1 puts the popup under the base canvas at 0, and a modal canvas stops clicks
             // only below itself.
             s.popup.SetSortingOrder(-1);
         },
         ClickRefusal::None},
        {"button's canvas raised above the modal one",
         [](Screen& s) {
             s.popup.SetModal(true);
             s.base.SetSortingOrder(20);
         },
         ClickRefusal::None},
        {"modal canvas of the same order added later",
         [](Screen& s) {
             s.popup.SetModal(true);
             // With both orders at 0, arrival decides. Screen adds the popup after the base, so
             // the popup lies on top.
             s.popup.SetSortingOrder(0);
         },
         ClickRefusal::Covered},
        {"modal canvas of the same order added earlier",
         [](Screen& s) {
             s.popup.SetModal(true);
             s.popup.SetSortingOrder(0);
             // Removing and adding again makes the base the later arrival, so at equal order it
             // now lies above the modal popup.
             s.stack.Remove(s.base);
             s.stack.Add(s.base);
         },
         ClickRefusal::None},
        {"blocking panel on a canvas above",
         [](Screen& s) { s.popup.AddChild("Dim").SetBlocking(true); },
         ClickRefusal::Covered},
        {"blocking panel on a canvas above, inactive",
         [](Screen& s) {
             auto& dim = s.popup.AddChild("Dim");
             dim.SetBlocking(true);
             dim.SetActive(false);
         },
         ClickRefusal::None},
        {"blocking panel under a group that lets clicks through",
         [](Screen& s) {
             auto& group = s.popup.AddChild<CanvasGroup>("Group");
             // The group's setting reaches down to its children: Dim is blocking itself but no
             // longer stops the click.
             group.SetBlocksRaycasts(false);
             group.AddChild("Dim").SetBlocking(true);
         },
         ClickRefusal::None},
        {"canvas above with only plain widgets", [](Screen& s) { s.popup.AddChild("Decor"); }, ClickRefusal::None},
        {"blocking panel drawn after the button on its canvas",
         [](Screen& s) { s.base.AddChild("Overlay").SetBlocking(true); },
         ClickRefusal::Covered},
        {"blocking panel drawn before the button on its canvas",
         [](Screen& s) {
             // Index 0 puts the backdrop ahead of Panel among the children, so it is drawn first
             // and the button lies over it. AddChild in the case before does the reverse.
             s.base.InsertChild(0, std::make_unique<Widget>("Backdrop")).SetBlocking(true);
         },
         ClickRefusal::None},
        {"button inside a blocking panel", [](Screen& s) { s.panel->SetBlocking(true); }, ClickRefusal::None},
        {"blocker held", [](Screen& s) { s.held = s.stack.Blocker().Block(); }, ClickRefusal::Blocked},
        {"blocker released",
         [](Screen& s) {
             s.held = s.stack.Blocker().Block();
             s.held.Release();
         },
         ClickRefusal::None},
        {"canvas taken off the stack is judged by its own tree",
         [](Screen& s) {
             s.popup.SetModal(true);
             s.held = s.stack.Blocker().Block();
             // Both the modal popup and the held blocker belong to the stack, so neither counts
             // once the base canvas has left it.
             s.stack.Remove(s.base);
         },
         ClickRefusal::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Screen screen;
        c.arrange(screen);
        // Asking must not raise the event: the count below is 1 after a successful click, although
        // CheckClick ran first.
        EXPECT_EQ(screen.play->CheckClick(), c.expected) << ToString(screen.play->CheckClick());
        bool fired = screen.play->Click();
        EXPECT_EQ(fired, c.expected == ClickRefusal::None);
        EXPECT_EQ(screen.clicks, fired ? 1 : 0);
    }
}

TEST(ClickTest, AModalDialogTakesItsOwnClicksOverItsDimBackground) {
    Screen screen;
    screen.popup.SetModal(true);
    screen.popup.AddChild("Dim").SetBlocking(true);
    // Dialog is added after Dim and so is drawn over it, which leaves Ok uncovered. The Play
    // button on the lower canvas is stopped by the modal popup.
    auto& ok = screen.popup.AddChild("Dialog").AddChild<Button>("Ok");
    EXPECT_TRUE(ok.Click());
    EXPECT_FALSE(screen.play->Click());
}

TEST(ClickTest, CanvasesAreOrderedBySortingOrderThenByArrival) {
    UIStack stack;
    Canvas a("A", 5), b("B", 0), c("C", 5);
    stack.Add(a);
    stack.Add(b);
    stack.Add(c);
    stack.Add(a);  // again: keeps its place
    // B has the lowest order, 0. A and C share 5 and keep their arrival order; had the second Add
    // moved A to the back, C would come before it.
    EXPECT_EQ(stack.Canvases(), (std::vector<Canvas*>{&b, &a, &c}));
}

TEST(ClickTest, CanvasAndStackMayDieInEitherOrder) {
    auto stack = std::make_unique<UIStack>();
    {
        // This canvas dies while on the stack and has to take itself off, or the stack would be
        // left with a dangling pointer.
        Canvas shortLived("Short");
        stack->Add(shortLived);
    }
    EXPECT_TRUE(stack->Canvases().empty());
    Canvas longLived("Long");
    stack->Add(longLived);
    // Now the stack goes first. It has to clear the canvas's pointer to it, since the click below
    // would otherwise consult a destroyed stack.
    stack.reset();
    EXPECT_EQ(longLived.Stack(), nullptr);
    auto& button = longLived.AddChild<Button>("Button");
    EXPECT_TRUE(button.Click());
}

TEST(ClickTest, ACanvasAddedToAnotherStackMovesThere) {
    UIStack first, second;
    Canvas canvas("Canvas");
    first.Add(canvas);
    // No Remove is needed first: adding to the second stack also takes the canvas out of the
    // first, so it is never on both.
    second.Add(canvas);
    EXPECT_FALSE(first.Contains(canvas));
    EXPECT_TRUE(second.Contains(canvas));
    EXPECT_TRUE(first.Canvases().empty());
    auto held = first.Blocker().Block();
    EXPECT_TRUE(canvas.AddChild<Button>("Button").Click());  // the first stack's blocker is no concern
}

TEST(ClickTest, AListenerMayDestroyTheButtonItClicked) {
    UIStack stack;
    Canvas canvas("Canvas");
    stack.Add(canvas);
    auto& card = canvas.AddChild("Card");
    auto& remove = card.AddChild<Button>("Remove");
    // The reference turns empty when its widget is destroyed. After the click it is the only way
    // to ask about the button, because remove then refers to a dead object.
    WidgetRef<Button> ref = remove;
    int later = 0;
    // Destroying the card takes the button with it while its own click event is still calling
    // listeners, so Click and the event must not depend on the button surviving the call.
    auto first = remove.OnClick().Subscribe([&] { card.Destroy(); });
    auto second = remove.OnClick().Subscribe([&] { ++later; });
    EXPECT_TRUE(remove.Click());
    EXPECT_FALSE(ref);
    EXPECT_EQ(canvas.ChildCount(), 0u);
    EXPECT_EQ(later, 1);  // listeners subscribed before the click still hear it
}

TEST(ClickTest, TogglesObeyTheSameRulesAsButtons) {
    UIStack stack;
    Canvas canvas("Canvas"), modal("Modal", 1);
    stack.Add(canvas);
    stack.Add(modal);
    auto& toggle = canvas.AddChild<Toggle>("Sound");
    EXPECT_TRUE(toggle.Click());
    EXPECT_TRUE(toggle.IsOn());
    modal.SetModal(true);
    // A refused click returns false and leaves the value as it was, so the toggle is still on from
    // the first click.
    EXPECT_FALSE(toggle.Click());
    EXPECT_TRUE(toggle.IsOn());
}

}  // namespace
}  // namespace orvane
