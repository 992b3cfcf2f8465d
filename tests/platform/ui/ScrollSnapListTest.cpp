/*
 * Checks how ScrollSnapList keeps a current panel while panels are inserted, removed and scrolled
 * to. An animated GoTo sets a target, Update moves the position towards it, and the current index
 * and its event change only when the list settles; an instant one does all this at once.
 * Transition effects dress panels by their distance from the position. The fixture records each
 * index the event reports, so tests can check both the state and the notifications.
 */
#include <gtest/gtest.h>

#include "platform/engine/FrameLoop.h"
#include "platform/engine/Log.h"
#include "platform/ui/AlphaTransitionEffect.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ScaleTransitionEffect.h"
#include "platform/ui/ScrollSnapList.h"
#include "platform/ui/UIStack.h"

namespace orvane {
namespace {

class ScrollSnapListTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Subscribing before any panel exists means the change to index 0 on the first panel is
        // recorded too. Tests that care only about later changes clear the list first.
        subscription = list.OnCurrentChanged().Subscribe([this](int index) { changes.push_back(index); });
    }
    void AddPanels(std::initializer_list<const char*> names) {
        for (auto* name : names) list.AddPanel(name);
    }
    std::vector<std::string> PanelNames() const {
        std::vector<std::string> names;
        for (auto* panel : list.Panels()) names.push_back(panel->Name());
        return names;
    }
    // Needs at least one panel: with none the index is -1, and there is no panel to take a name
    // from.
    std::string CurrentName() const { return list.Panel(list.CurrentIndex())->Name(); }

    ScrollSnapList list{"Slots"};
    std::vector<int> changes;
    Subscription subscription;
};

TEST_F(ScrollSnapListTest, TheFirstPanelBecomesCurrentAndLaterOnesLeaveIt) {
    EXPECT_EQ(list.CurrentIndex(), -1);
    AddPanels({"A", "B", "C"});
    EXPECT_EQ(list.CurrentIndex(), 0);
    // One event for three panels: only the first one changed the index, from -1 to 0.
    EXPECT_EQ(changes, (std::vector<int>{0}));
    EXPECT_EQ(list.IndexOf(*list.Panel(2)), 2);
    EXPECT_EQ(list.Panel(3), nullptr);
}

TEST_F(ScrollSnapListTest, InsertingKeepsTheCurrentPanelInView) {
    AddPanels({"A", "B", "C"});
    list.GoTo(1, SnapTransition::Instant);
    changes.clear();
    struct Step {
        int index;
        const char* name;
        int expectedCurrent;
    };
    // Starting from A, B, C with B current, index 3 equals the count and appends. Inserting at B's
    // own index pushes B to 2, and inserting at 0 pushes it to 3.
    for (auto step : std::vector<Step>{{3, "After", 1}, {1, "AtCurrent", 2}, {0, "Before", 3}}) {
        SCOPED_TRACE(step.name);
        ASSERT_NE(list.InsertPanel(step.index, std::make_unique<Widget>(step.name)), nullptr);
        EXPECT_EQ(list.CurrentIndex(), step.expectedCurrent);
        // The position moves together with the index, so the view stays on B instead of sliding to
        // a neighbour.
        EXPECT_EQ(list.Position(), static_cast<float>(step.expectedCurrent));
        EXPECT_EQ(CurrentName(), "B");
    }
    EXPECT_EQ(PanelNames(), (std::vector<std::string>{"Before", "A", "AtCurrent", "B", "C", "After"}));
    // The first insert landed behind B and raised nothing.
    EXPECT_EQ(changes, (std::vector<int>{2, 3}));
}

TEST_F(ScrollSnapListTest, RemovingShiftsOrReplacesTheCurrentPanel) {
    AddPanels({"A", "B", "C", "D"});
    list.GoTo(2, SnapTransition::Instant);
    changes.clear();
    EXPECT_TRUE(list.RemovePanel(0));  // before it: C moves to index 1
    EXPECT_EQ(CurrentName(), "C");
    EXPECT_TRUE(list.RemovePanel(1));  // C itself: D takes its place
    EXPECT_EQ(CurrentName(), "D");
    EXPECT_TRUE(list.RemoveLastPanel());  // D, the last one: B is shown
    EXPECT_EQ(CurrentName(), "B");
    EXPECT_TRUE(list.RemoveLastPanel());
    EXPECT_EQ(list.CurrentIndex(), -1);
    // The second 1 is no repeat by mistake: the index stayed the same, but D replaced C as the
    // current panel. The final -1 reports an empty list.
    EXPECT_EQ(changes, (std::vector<int>{1, 1, 0, -1}));

    ScopedLogCapture capture;
    EXPECT_FALSE(list.RemoveLastPanel());
    // With no panels left the last index works out as 0 - 1 = -1, which is what the message shows.
    EXPECT_TRUE(capture->Contains(LogLevel::Error, "ScrollSnapList Slots: no panel at index -1 to remove"));
}

TEST_F(ScrollSnapListTest, MisplacedInsertsAndGoTosAreLoggedAndChangeNothing) {
    AddPanels({"A"});
    ScopedLogCapture capture;
    auto panel = std::make_unique<Widget>("Lost");
    // The panel is taken only when the index is valid. With one panel, 0 and 1 would be accepted,
    // so 2 is refused and the pointer stays full.
    EXPECT_EQ(list.InsertPanel(2, std::move(panel)), nullptr);
    EXPECT_NE(panel, nullptr);  // still the caller's
    EXPECT_FALSE(list.GoTo(1));
    EXPECT_FALSE(list.GoTo(-1, SnapTransition::Instant));
    EXPECT_EQ(list.CurrentIndex(), 0);
    EXPECT_TRUE(capture->Contains(LogLevel::Error, "ScrollSnapList Slots: cannot insert a panel at index 2"));
    EXPECT_TRUE(capture->Contains(LogLevel::Error, "ScrollSnapList Slots: no panel at index 1 to go to"));
    EXPECT_EQ(capture->Count(LogLevel::Error), 3u);
}

TEST_F(ScrollSnapListTest, AnimatedGoToEasesAndSettlesAtTheEnd) {
    AddPanels({"A", "B", "C"});
    changes.clear();
    list.SetTransitionDuration(1);
    EXPECT_TRUE(list.GoTo(2));
    EXPECT_TRUE(list.IsTransitioning());
    EXPECT_EQ(list.TargetIndex(), 2);
    list.Update(0.25);
    // A quarter of the time gives an eased share of 0.15625, taken over the two panels to travel.
    EXPECT_NEAR(list.Position(), 2 * 0.15625f, 1e-5f);  // eased: slow start
    list.Update(0.25);
    EXPECT_NEAR(list.Position(), 1, 1e-5f);
    EXPECT_EQ(list.CurrentIndex(), 0);  // not settled yet
    EXPECT_TRUE(changes.empty());
    // Total time is now 1.1, past the duration of 1. The position must stop at exactly 2 and not
    // overshoot.
    list.Update(0.6);
    EXPECT_FALSE(list.IsTransitioning());
    EXPECT_EQ(list.Position(), 2);
    EXPECT_EQ(list.CurrentIndex(), 2);
    // A further update after settling raises no second event.
    list.Update(1);
    EXPECT_EQ(changes, (std::vector<int>{2}));
}

TEST_F(ScrollSnapListTest, RetargetingStartsFromWhereTheListIsAndJumpsCancelTheTransition) {
    AddPanels({"A", "B", "C", "D"});
    changes.clear();
    list.SetTransitionDuration(1);
    list.GoTo(2);
    list.Update(0.5);  // half way: position 1
    list.GoTo(0);
    // The new transition runs from position 1 to 0 on a timer of its own, so half of its time
    // gives 0.5.
    list.Update(0.5);
    EXPECT_NEAR(list.Position(), 0.5f, 1e-5f);
    list.GoTo(3, SnapTransition::Instant);
    EXPECT_FALSE(list.IsTransitioning());
    EXPECT_EQ(list.CurrentIndex(), 3);
    list.SetTransitionDuration(0);  // every go-to jumps
    list.GoTo(1);
    EXPECT_EQ(list.CurrentIndex(), 1);
    // The go-tos to 2 and 0 were both abandoned before they settled, so neither was reported.
    EXPECT_EQ(changes, (std::vector<int>{3, 1}));
}

TEST_F(ScrollSnapListTest, TheStackTicksListsOnActiveCanvasesOnly) {
    UIStack stack;
    Canvas canvas("Canvas");
    stack.Add(canvas);
    auto& onCanvas = canvas.AddChild<ScrollSnapList>("List");
    onCanvas.AddPanel("A");
    onCanvas.AddPanel("B");
    onCanvas.SetTransitionDuration(0.5);
    onCanvas.GoTo(1);
    canvas.SetActive(false);
    // One second is longer than the whole transition, so the list would have settled had the stack
    // ticked it.
    stack.Update(1);
    EXPECT_TRUE(onCanvas.IsTransitioning());
    canvas.SetActive(true);
    stack.Update(1);
    EXPECT_EQ(onCanvas.CurrentIndex(), 1);

    // On the frame loop it runs on unscaled time: a paused game still scrolls its menus.
    ManualClock clock;
    FrameLoop loop(clock);
    loop.AddListener(&stack);
    loop.SetTimeScale(0);
    onCanvas.GoTo(0);
    // Three frames of 0.1 make 0.3, short of the 0.5 duration; the next three bring it to 0.6. On
    // scaled time both would add up to zero.
    loop.Advance(3, 0.1);
    EXPECT_TRUE(onCanvas.IsTransitioning());
    loop.Advance(3, 0.1);
    EXPECT_EQ(onCanvas.CurrentIndex(), 0);
    loop.RemoveListener(&stack);
}

TEST_F(ScrollSnapListTest, EffectsDressEachPanelByItsDistanceFromTheCentre) {
    auto& a = list.AddPanel<CanvasGroup>("A");
    auto& b = list.AddPanel<CanvasGroup>("B");
    auto& plain = list.AddPanel("Plain");
    list.AddTransitionEffect(std::make_unique<ScaleTransitionEffect>(AnimationCurve::Linear({{-1, 0.5f}, {0, 1}, {1, 0.5f}})));
    list.AddTransitionEffect(std::make_unique<AlphaTransitionEffect>(AnimationCurve::Linear({{-1, 0}, {0, 1}, {1, 0}})));
    // Effects apply as soon as they are added, without an Update or a move. A is at the centre and
    // B one panel away, where the curve reads 0.5.
    EXPECT_EQ(a.Rect().scale, (Vector2{1, 1}));
    EXPECT_EQ(b.Rect().scale, (Vector2{0.5f, 0.5f}));
    EXPECT_EQ(b.Alpha(), 0);
    EXPECT_EQ(plain.Rect().scale, (Vector2{0.5f, 0.5f}));  // two away: the curve holds its end

    list.SetTransitionDuration(1);
    list.GoTo(1);
    list.Update(0.5);  // half way between A and B
    EXPECT_NEAR(a.Alpha(), 0.5f, 1e-5f);
    EXPECT_NEAR(b.Alpha(), 0.5f, 1e-5f);
    // Half a panel from the centre, the linear curve reads half way between 1 and 0.5.
    EXPECT_NEAR(a.Rect().scale.x, 0.75f, 1e-5f);
    list.Update(0.5);
    EXPECT_EQ(b.Alpha(), 1);
    EXPECT_EQ(b.Rect().scale, (Vector2{1, 1}));
    EXPECT_EQ(a.Alpha(), 0);

    auto& late = list.AddPanel<CanvasGroup>("Late");  // dressed as it arrives
    // Late lands at index 3 while B at 1 is current, so it is two away and gets the held end value
    // 0.
    EXPECT_EQ(late.Alpha(), 0);
}

// The shape game effects take: one kind of panel, the curve's value for it.
class RecordingEffect final : public TransitionEffectOf<CanvasGroup> {
public:
    RecordingEffect(AnimationCurve curve, std::vector<std::pair<std::string, float>>& seen)
        : TransitionEffectOf(std::move(curve)), seen_(seen) {}

protected:
    // Called with the panel already cast to CanvasGroup and the curve already evaluated, so an
    // effect has no distance to work out.
    void OnTransition(CanvasGroup& panel, float value) override { seen_.emplace_back(panel.Name(), value); }

private:
    // Held by reference so the test can read it after the list takes ownership of the effect. The
    // vector has to outlive any call the list makes.
    std::vector<std::pair<std::string, float>>& seen_;
};

TEST_F(ScrollSnapListTest, TypedEffectsSeeOnlyTheirKindOfPanel) {
    list.AddPanel<CanvasGroup>("Group");
    list.AddPanel("Plain");
    list.AddPanel<CanvasGroup>("Far");
    std::vector<std::pair<std::string, float>> seen;
    list.AddTransitionEffect(std::make_unique<RecordingEffect>(AnimationCurve::Linear({{0, 0}, {2, 20}}), seen));
    using Seen = std::vector<std::pair<std::string, float>>;
    // Plain is skipped but still takes up a place: Far is two panels from the centre, so the curve
    // gives it 20.
    EXPECT_EQ(seen, (Seen{{"Group", 0}, {"Far", 20}}));
}

}  // namespace
}  // namespace orvane
