/*
 * Exercises small UI, cancellation and text helpers against the platform's own objects. Canvas
 * groups are read back as one compared value, cancellation is observed through tokens and a
 * waiting coroutine, and localized text is loaded from a JSON file in a temporary folder. The
 * scroll-snap effects are tested twice: by direct OnTransition calls on a small panel tree, then
 * through a ScrollSnapList that supplies each panel's value from its place in the list.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/CancellationTokenSourceExtension.h"
#include "core/CanvasGroupExtension.h"
#include "core/CanvasGroupTE.h"
#include "core/HorizontalShiftTE.h"
#include "core/LocalizationTextRecord.h"
#include "core/VerticalShiftTE.h"
#include "platform/engine/FrameLoop.h"
#include "platform/tasks/Awaitables.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ScrollSnapList.h"
#include "platform/vn/TextManager.h"
#include "support/TempDir.h"

namespace orvane::utilitiestest {

namespace {

struct GroupState {
    float alpha;
    bool interactable;
    bool blocksRaycasts;
    bool operator==(const GroupState&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// GroupState. Without it a failed comparison would print the struct as raw bytes.
void PrintTo(const GroupState& state, std::ostream* out) {
    *out << "{alpha " << state.alpha << ", interactable " << state.interactable << ", blocks "
         << state.blocksRaycasts << "}";
}

// Gathers the three flags into one value, so a single EXPECT_EQ covers them and a failure prints
// them together.
GroupState StateOf(const CanvasGroup& group) {
    return {group.Alpha(), group.Interactable(), group.BlocksRaycasts()};
}

TEST(CanvasGroupExtensionTest, ShowAndHideSwitchAlphaClicksAndRaycastsTogether) {
    Canvas canvas("Screen");
    auto& panel = canvas.AddChild<CanvasGroup>("Panel");
    auto& button = panel.AddChild<Button>("Tap");
    // A half-set group, as a fade might leave it.
    panel.SetAlpha(0.4f);
    // Interactable is already false here, so Hide has to prove itself on alpha, while Show has to
    // turn this flag back on.
    panel.SetInteractable(false);

    CanvasGroupExtension::Hide(panel);
    EXPECT_EQ(StateOf(panel), (GroupState{0, false, false}));
    EXPECT_FALSE(button.IsClickable());

    CanvasGroupExtension::Show(panel);
    EXPECT_EQ(StateOf(panel), (GroupState{1, true, true}));
    EXPECT_TRUE(button.IsClickable());
}

// The token is taken by value, so the coroutine keeps its own copy. The delay is far longer than
// one frame, so a single Advance() cannot end it by running out.
Task<> WaitOn(CancellationToken token) { co_await Delay(10, token); }

TEST(CancellationTokenSourceExtensionTest, ResetAndCreateNewCancelsTheOldSourceAndGivesAFreshOne) {
    ManualClock clock;
    FrameLoop loop(clock);

    CancellationSource fresh = CancellationTokenSourceExtension::ResetAndCreateNew(nullptr);
    EXPECT_FALSE(fresh.IsCancellationRequested());

    CancellationSource old;
    auto waiting = WaitOn(old.Token());
    CancellationSource renewed = CancellationTokenSourceExtension::ResetAndCreateNew(&old);
    // Gives the cancelled delay a frame in which to resume, so the task has ended when it is
    // checked.
    loop.Advance();
    EXPECT_TRUE(waiting.IsCanceled());
    EXPECT_TRUE(old.IsCancellationRequested());
    EXPECT_FALSE(renewed.IsCancellationRequested());

    std::optional<CancellationSource> none;
    EXPECT_FALSE(CancellationTokenSourceExtension::ResetAndCreateNew(none).IsCancellationRequested());
    // std::in_place builds a source inside the optional; without it the optional would be empty,
    // which is the case tested just above.
    std::optional<CancellationSource> kept(std::in_place);
    // Taken before the assignment below replaces the source, because afterwards this token is what
    // still shows that the old source was cancelled.
    auto token = kept->Token();
    kept = CancellationTokenSourceExtension::ResetAndCreateNew(kept);
    EXPECT_TRUE(token.IsCancellationRequested());
    EXPECT_FALSE(kept->IsCancellationRequested());
}

struct RecordCase {
    std::string name;
    LocalizationTextRecord record;
    std::string expected;
};

TEST(LocalizationTextRecordTest, ResolvesToTheRecordOrItsDefault) {
    testing::TempDir text;
    // An ofstream does not create missing folders, so the locale folder has to exist first.
    std::filesystem::create_directories(text.Path() / "en");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // manager reads it.
    std::ofstream(text.Path() / "en" / "Menu.json") << R"({"Play": "Play now", "Empty": ""})";
    TextManager manager(text.Path());
    auto loading = manager.LoadLocaleAsync("en");
    // No frame loop runs in this test, so the load must finish inside the call. The assert stops
    // the test before Resolve would work on text that is not loaded.
    ASSERT_TRUE(loading.IsCompletedSuccessfully());

    // An empty stored text counts as missing: "Empty" exists in the file as "", yet it resolves to
    // the default "Nothing here".
    const std::vector<RecordCase> cases = {
        {"present", {"Menu", "Play", "Play"}, "Play now"},
        {"empty", {"Menu", "Empty", "Nothing here"}, "Nothing here"},
        {"missing key", {"Menu", "Quit", "Quit"}, "Quit"},
        {"missing category", {"Other", "Play", "Play"}, "Play"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.record.Resolve(manager), c.expected);
    }
}

TEST(LocalizationTextRecordTest, ReadsAndWritesItsFields) {
    const LocalizationTextRecord record{"Menu", "Play", "Play"};
    EXPECT_EQ(nlohmann::json(record).get<LocalizationTextRecord>(), record);
    // Fields missing from the JSON are read as empty strings instead of throwing.
    auto partial = nlohmann::json::parse(R"({"Key": "Quit"})").get<LocalizationTextRecord>();
    EXPECT_EQ(partial, (LocalizationTextRecord{"", "Quit", ""}));
}

// A scroll-snap panel with two buttons, one of them switched off already.
class CanvasGroupTETest : public ::testing::Test {
protected:
    CanvasGroupTETest() { second.SetActive(false); }

    // The curve maps a value to itself between 0 and 1, so a transition value of 0.5 gives an
    // alpha of 0.5 in the cases below.
    CanvasGroupTE effect{AnimationCurve::Linear({{0, 0}, {1, 1}})};
    // Must be declared before the two references, because members are initialised in declaration
    // order and both buttons are created inside this panel.
    CanvasGroup panel{"Panel"};
    Button& first = panel.AddChild<Button>("First");
    // Sits one level deeper than the first button, so an effect that looked at direct children
    // alone would miss it.
    Button& second = panel.AddChild<Widget>("Row").AddChild<Button>("Second");
};

struct TransitionCase {
    std::string name;
    float alphaBefore;
    bool buttonsBefore;  // both buttons active
    float value;
    bool buttonsAfter;
    GroupState after;
};

// Buttons change when alpha crosses into or out of 1. The second and fourth cases both start with
// live buttons and end below 1, but 1.0 to 0.5 switches them off and 0.3 to 0.7 leaves them on.
TEST_F(CanvasGroupTETest, OnlyAFullyShownPanelHasLiveButtons) {
    const std::vector<TransitionCase> cases = {
        {"reaching full view switches every button on", 0.99f, false, 1.0f, true, {1, true, true}},
        {"leaving full view switches them off", 1.0f, true, 0.5f, false, {0.5f, false, false}},
        {"staying in full view changes nothing", 1.0f, true, 1.0f, true, {1, true, true}},
        {"moving below full view changes nothing", 0.3f, true, 0.7f, true, {0.7f, false, false}},
        {"moving below full view keeps them off", 0.7f, false, 0.3f, false, {0.3f, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        panel.SetAlpha(c.alphaBefore);
        first.SetActive(c.buttonsBefore);
        second.SetActive(c.buttonsBefore);
        effect.OnTransition(panel, c.value);
        EXPECT_EQ(first.IsActiveSelf(), c.buttonsAfter);
        EXPECT_EQ(second.IsActiveSelf(), c.buttonsAfter);
        EXPECT_EQ(StateOf(panel), c.after);
    }
}

TEST(ScrollSnapEffectsTest, TheListDressesEachPanelByItsDistanceFromTheCentre) {
    ScrollSnapList list("Cards");
    std::vector<Button*> buttons;
    for (const char* name : {"A", "B", "C"}) {
        auto& card = list.AddPanel<CanvasGroup>(name);
        // Added before the button so that it is child 0, the one the shift effects move.
        card.AddChild<Widget>("Face");
        buttons.push_back(&card.AddChild<Button>("Open"));
    }
    // A peak at 0 that falls to nothing at -1 and 1, so only the centred panel reaches full alpha.
    auto fade = AnimationCurve::Linear({{-1, 0}, {0, 1}, {1, 0}});
    list.AddTransitionEffect(std::make_unique<CanvasGroupTE>(fade));
    list.AddTransitionEffect(std::make_unique<HorizontalShiftTE>(AnimationCurve::Linear({{-1, -50}, {1, 50}})));
    list.AddTransitionEffect(std::make_unique<VerticalShiftTE>(AnimationCurve::Linear({{-1, 20}, {1, -20}})));
    // Centres B, which puts A at -1 and C at 1. The instant transition needs no frames to get
    // there.
    list.GoTo(1, SnapTransition::Instant);
    list.ApplyEffects();

    const std::vector<bool> live = {false, true, false};
    // Each pair is the two shift curves read at the panel's distance: A at -1 gives -50 and 20, B
    // lies midway between the end points at 0 and 0, and C at 1 gives 50 and -20.
    const std::vector<Vector2> faces = {{-50, 20}, {0, 0}, {50, -20}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        auto& card = static_cast<CanvasGroup&>(*list.Panel(i));
        EXPECT_EQ(card.Alpha(), live[i] ? 1 : 0);
        EXPECT_EQ(buttons[i]->IsActiveSelf(), live[i]);
        EXPECT_EQ(card.ChildAt(0).Rect().anchoredPosition, faces[i]);  // only the first child moves
        EXPECT_EQ(buttons[i]->Rect().anchoredPosition, (Vector2{0, 0}));
    }
}

TEST(ScrollSnapEffectsTest, ShiftsLeaveAPanelWithoutChildrenAlone) {
    Widget bare("Bare");
    // A constant curve yields a shift of 5 for any input, so a position still at zero shows that
    // the panel itself was not moved in place of a child.
    HorizontalShiftTE horizontal(AnimationCurve::Constant(5));
    VerticalShiftTE vertical(AnimationCurve::Constant(5));
    horizontal.OnTransition(bare, 5);
    vertical.OnTransition(bare, 5);
    EXPECT_EQ(bare.Rect().anchoredPosition, (Vector2{0, 0}));
}

}  // namespace

}  // namespace orvane::utilitiestest
