/*
 * Checks how a single managed UI shows, hides and fades, with no engine or UI manager around it.
 * The fixture owns a clock and a frame loop, and the tests step a fade by advancing that loop:
 * they start it, run some seconds, then compare the visible flag, the root's alpha and the
 * returned task. Where call order matters, the UI and its listeners write to one trace, which is
 * cleared after the setup so that only the step under test is compared.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/FrameLoop.h"
#include "platform/tasks/CancellationToken.h"
#include "platform/vn/ManagedUI.h"
#include "TestUIs.h"

namespace orvane::uitest {

namespace {

class ManagedUITest : public ::testing::Test {
protected:
    void Run(double seconds) { loop.AdvanceSeconds(seconds); }

    ManualClock clock;
    // Takes the clock in its constructor, so it has to stay declared after it: members are built
    // in declaration order and destroyed in reverse.
    FrameLoop loop{clock};
};

// HalfSecond stops in the middle of the one-second fades that StartFadeIn and StartFadeOut begin;
// RunOut advances two seconds, which is past their end.
enum class Step { Show, Hide, ShowNoFade, HideNoFade, StartFadeIn, StartFadeOut, HalfSecond, RunOut };

struct VisibilityCase {
    std::string name;
    std::vector<Step> steps;
    // The values VisibilityChanged is expected to pass, in order. An empty list means the steps
    // must raise nothing.
    std::vector<bool> events;
    bool visibleAfter;
};

TEST_F(ManagedUITest, VisibilityChangedIsRaisedOnlyOnActualChanges) {
    const std::vector<VisibilityCase> cases = {
        {"show twice", {Step::Show, Step::Show}, {true}, true},
        {"hide while hidden", {Step::Hide, Step::HideNoFade}, {}, false},
        {"show, hide, show", {Step::Show, Step::Hide, Step::Show}, {true, false, true}, true},
        {"fades of no length act at once", {Step::ShowNoFade, Step::HideNoFade}, {true, false}, false},
        {"a fade-in changes at its start", {Step::StartFadeIn, Step::HalfSecond}, {true}, true},
        {"a fade-out changes at its end", {Step::Show, Step::StartFadeOut, Step::HalfSecond, Step::RunOut},
         {true, false}, false},
        {"a show during a fade-out keeps the UI", {Step::Show, Step::StartFadeOut, Step::HalfSecond, Step::Show,
                                                   Step::RunOut}, {true}, true},
        {"a hide during a fade-in wins", {Step::StartFadeIn, Step::HalfSecond, Step::Hide, Step::RunOut},
         {true, false}, false},
        {"a fade-in during a fade-out", {Step::Show, Step::StartFadeOut, Step::HalfSecond, Step::StartFadeIn,
                                         Step::RunOut}, {true}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StandaloneMenu ui;
        std::vector<bool> events;
        // Declared after ui and events, so it is destroyed before both of them at the end of the
        // iteration.
        auto subscription = ui.VisibilityChanged().Subscribe([&](bool visible) { events.push_back(visible); });
        // Keeps the tasks so that their outcome can be checked once all steps are done, including
        // fades that a later step cut short.
        std::vector<Task<>> fades;
        for (Step step : c.steps) {
            switch (step) {
                case Step::Show: ui.Show(); break;
                case Step::Hide: ui.Hide(); break;
                case Step::ShowNoFade: fades.push_back(ui.ShowAsync(0)); break;
                case Step::HideNoFade: fades.push_back(ui.HideAsync(0)); break;
                case Step::StartFadeIn: fades.push_back(ui.ShowAsync(1)); break;
                case Step::StartFadeOut: fades.push_back(ui.HideAsync(1)); break;
                case Step::HalfSecond: Run(0.5); break;
                case Step::RunOut: Run(2); break;
            }
        }
        // Some cases end in mid-fade: "a fade-in changes at its start" has run only 0.5 of its
        // second. Two more seconds finish whatever is left before the state is compared.
        Run(2);
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(ui.IsVisible(), c.visibleAfter);
        // What shows on screen agrees with the flag once the fades are over.
        EXPECT_EQ(ui.Root().IsActiveSelf(), c.visibleAfter);
        EXPECT_FLOAT_EQ(ui.Root().Alpha(), c.visibleAfter ? 1.0f : 0.0f);
        // A fade overtaken by a later Show, Hide or opposite fade must still end in success, not
        // as cancelled, so code awaiting it goes on normally.
        for (auto& fade : fades) EXPECT_TRUE(fade.IsCompletedSuccessfully());
    }
}

class HookedUI : public StandaloneMenu {
public:
    explicit HookedUI(Trace& trace) : StandaloneMenu(&trace) {}

protected:
    void OnVisibilityChanged(bool visible) override {
        // Noted before the base call, so the hook's entry comes ahead of anything the base does in
        // response.
        trace_->push_back(visible ? "hook shown" : "hook hidden");
        ManagedUI::OnVisibilityChanged(visible);
    }
};

TEST_F(ManagedUITest, AnOverriddenVisibilityHookRunsBeforeTheEvent) {
    Trace trace;
    HookedUI ui(trace);
    auto subscription = ui.VisibilityChanged().Subscribe([&](bool visible) {
        trace.push_back(visible ? "event shown" : "event hidden");
    });
    // Building the UI has already noted "create Standalone" and "build Standalone", which would
    // spoil the exact comparison below.
    trace.clear();
    ui.Show();
    ui.Hide();
    EXPECT_EQ(trace, (Trace{"hook shown", "event shown", "hook hidden", "event hidden"}));
}

TEST_F(ManagedUITest, FadesRunOnUnscaledTimeAndACompletionRequestFinishesThemAtOnce) {
    loop.SetTimeScale(0);  // a paused game still fades its menus
    StandaloneMenu ui;
    CancellationSource complete;

    auto showing = ui.ShowAsync(1, complete.Token());
    EXPECT_TRUE(ui.IsVisible());
    // The flag turns true as soon as the fade-in is asked for, while alpha stays at 0 until the
    // loop advances.
    EXPECT_FLOAT_EQ(ui.Root().Alpha(), 0);
    Run(0.5);
    EXPECT_NEAR(ui.Root().Alpha(), 0.5, 0.02);
    EXPECT_FALSE(showing.IsCompleted());
    EXPECT_EQ(ui.Play().CheckClick(), ClickRefusal::None);  // a UI fading in takes clicks

    complete.Cancel();
    EXPECT_TRUE(showing.IsCompletedSuccessfully());  // finished, not cancelled
    EXPECT_FLOAT_EQ(ui.Root().Alpha(), 1);
    // Another second shows that the finished fade does not go on writing alpha.
    Run(1);
    EXPECT_FLOAT_EQ(ui.Root().Alpha(), 1);

    auto hiding = ui.HideAsync(1);
    Run(0.5);
    EXPECT_TRUE(ui.IsVisible());
    EXPECT_NEAR(ui.Root().Alpha(), 0.5, 0.02);
    EXPECT_EQ(ui.Play().CheckClick(), ClickRefusal::NotInteractable);  // nor does one on its way out
    // 0.5 and 0.6 make 1.1 seconds, just past the end of the one-second fade.
    Run(0.6);
    EXPECT_TRUE(hiding.IsCompletedSuccessfully());
    EXPECT_FALSE(ui.IsVisible());
    EXPECT_FALSE(ui.Root().IsActiveSelf());

    // A completion request made before the fade starts leaves nothing to wait for.
    auto instant = ui.ShowAsync(1, complete.Token());
    // The source was cancelled earlier in this test and its token stays that way. No Run comes
    // between the call and these checks, so the result has to be there at once.
    EXPECT_TRUE(instant.IsCompletedSuccessfully());
    EXPECT_FLOAT_EQ(ui.Root().Alpha(), 1);
    EXPECT_EQ(ui.Play().CheckClick(), ClickRefusal::None);
}

TEST_F(ManagedUITest, AFadeStartedPartWayTakesTheTimeThatIsLeft) {
    StandaloneMenu ui;
    ui.Show();
    auto hiding = ui.HideAsync(1);
    Run(0.5);
    auto showing = ui.ShowAsync(1);  // from about 0.5 back to 1 in about half a second
    // The fade-out gives way to the fade-in and its task ends successfully, although the UI was
    // never hidden.
    EXPECT_TRUE(hiding.IsCompletedSuccessfully());
    EXPECT_NEAR(ui.Root().Alpha(), 0.5, 0.02);
    // Alpha starts near 0.5, so 0.3 seconds bring it to about 0.8 and the task is still open.
    // Another 0.25 make 0.55 seconds, past the half second needed; a fade that took its full
    // second again would still be running.
    Run(0.3);
    EXPECT_FALSE(showing.IsCompleted());
    Run(0.25);
    EXPECT_TRUE(showing.IsCompletedSuccessfully());
    EXPECT_FLOAT_EQ(ui.Root().Alpha(), 1);
}

TEST_F(ManagedUITest, EveryHidePathGoesThroughTheUIsOwnHide) {
    struct HidePath {
        std::string name;
        std::function<Task<>(ManagedUI&, CancellationSource&)> hide;
        // Seconds to advance after the hide. With 0 the path must already be finished when its
        // call returns.
        double runFor;
    };
    const std::vector<HidePath> paths = {
        {"Hide", [](ManagedUI& ui, CancellationSource&) { ui.Hide(); return CompletedTask(); }, 0},
        {"HideAsync without a fade", [](ManagedUI& ui, CancellationSource&) { return ui.HideAsync(0); }, 0},
        {"HideAsync run out", [](ManagedUI& ui, CancellationSource&) { return ui.HideAsync(0.5f); }, 1},
        {"HideAsync completed early",
         [](ManagedUI& ui, CancellationSource& complete) {
             // With runFor at 0 the five seconds never pass, so only the completion request can
             // end this fade.
             auto hiding = ui.HideAsync(5, complete.Token());
             complete.Cancel();
             return hiding;
         },
         0},
    };
    for (const auto& path : paths) {
        SCOPED_TRACE(path.name);
        Trace trace;
        AnswerPanel panel(&trace);
        panel.Show();
        trace.clear();
        CancellationSource complete;
        auto hiding = path.hide(panel, complete);
        Run(path.runFor);
        EXPECT_TRUE(hiding.IsCompletedSuccessfully());
        // The exact match also shows that Hide ran once, not once for the request and again at the
        // end of the fade.
        EXPECT_EQ(trace, (Trace{"answer Close"}));
        EXPECT_FALSE(panel.IsVisible());
    }
}

TEST_F(ManagedUITest, AHiddenUIsButtonDoesNothing) {
    StandaloneMenu ui;
    EXPECT_FALSE(ui.IsVisible());  // a UI starts hidden
    EXPECT_FALSE(ui.Play().Click());
    EXPECT_EQ(ui.Play().CheckClick(), ClickRefusal::Inactive);
    ui.Show();
    EXPECT_TRUE(ui.Play().Click());
    ui.Hide();
    EXPECT_FALSE(ui.Play().Click());
    // Three clicks were tried, and only the one made while the UI was visible counted.
    EXPECT_EQ(ui.clicks, 1);
}

TEST_F(ManagedUITest, AUIDestroyedWhileFadingOutIsNotTouchedAgain) {
    Trace trace;
    auto panel = std::make_unique<AnswerPanel>(&trace);
    panel->Show();
    auto hiding = panel->HideAsync(1);
    auto other = std::make_unique<StandaloneMenu>();
    auto showing = other->ShowAsync(1);
    Run(0.3);
    trace.clear();
    // Both UIs go 0.3 seconds into one-second fades, one on its way out and one on its way in, so
    // each direction is tested with its UI gone.
    panel.reset();
    other.reset();
    Run(2);
    // The tasks must end so that nothing waits on them forever; whether they end as success or as
    // cancelled is left open here.
    EXPECT_TRUE(hiding.IsCompleted());
    EXPECT_TRUE(showing.IsCompleted());
    EXPECT_TRUE(trace.empty());  // its Hide did not run on a dead UI
}

}  // namespace

}  // namespace orvane::uitest
