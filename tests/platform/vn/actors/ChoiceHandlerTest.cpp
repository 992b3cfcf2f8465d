/*
 * Takes choice menus from offer to pick: a choice record goes into a handler, the handler gets a
 * button for it from the templates, and a click or HandleChoice empties the handler and then
 * reports the record to subscribers. The manager looks templates up when a choice is added, so a
 * button type registered after the manager was built is still found. Automatic ids come from a
 * counter that the handlers of one manager share and that is saved with them. A button's own click
 * code wraps the pick, so it can refuse it, and it goes on running after the handler has let the
 * button go.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/vn/actors/ChoiceButtonTemplates.h"
#include "platform/vn/actors/ChoiceHandlerManager.h"

namespace orvane {
namespace {

// Leaves the id empty, which makes the handler assign one; a test that needs a fixed id sets it on
// the result.
ChoiceState Choice(std::string summary, std::string path = ChoiceState::kDefaultButtonPath) {
    ChoiceState choice;
    choice.summary = std::move(summary);
    choice.buttonPath = std::move(path);
    return choice;
}

// A game button that checks a price before it lets the pick through, and keeps using its own
// fields after reporting it.
class PaidButton : public ChoiceButton {
public:
    explicit PaidButton(bool affordable) : ChoiceButton("PaidButton"), affordable_(affordable) {}
    int clicks = 0;

protected:
    // ReportSelected runs the whole pick before it returns, and the pick takes this button out of
    // its handler. The lines after it still write to members, so the handler has to keep the
    // object alive until the click is over; destroying it during the pick would turn them into
    // writes to freed memory. The early return leaves the choice on offer.
    void OnClicked() override {
        if (!affordable_) return;
        ReportSelected();
        ++clicks;  // after the pick removed the button from its handler
        clickLog_.push_back(ChoiceId());
    }

private:
    bool affordable_;
    std::vector<std::string> clickLog_;
};

// Member order matters. The templates come first because the manager is built on them, and the
// handler reference needs the manager. The subscription is declared last so that it is destroyed
// first, and no callback can reach a vector that is already gone.
class ChoiceHandlerTest : public ::testing::Test {
protected:
    ChoiceButtonTemplates templates;
    ChoiceHandlerManager choices{templates};
    ChoiceHandlerActor& handler = choices.DefaultHandler();
    std::vector<ChoiceState> picked;
    Subscription pickedSubscription =
        handler.ChoicePicked().Subscribe([this](const ChoiceState& choice) { picked.push_back(choice); });
};

TEST_F(ChoiceHandlerTest, GivesEachChoiceAnIdAndRefusesADuplicate) {
    const ChoiceState* hug = handler.AddChoice(Choice("Обнять его"));
    ASSERT_NE(hug, nullptr);
    // The counter fills the last group of the id and starts at 1.
    EXPECT_EQ(hug->id, "00000000-0000-4000-8000-000000000001");
    ChoiceState given = Choice("Промолчать");
    given.id = "c002";
    EXPECT_EQ(handler.AddChoice(given)->id, "c002");

    ScopedLogCapture capture;
    // A refused duplicate gives null and an error, and the first record stays as it was: still two
    // choices, not three.
    EXPECT_EQ(handler.AddChoice(given), nullptr);
    EXPECT_TRUE(capture->Contains(LogLevel::Error, "Choice 'c002' is already on offer in handler 'Default'."));
    ASSERT_EQ(handler.GetChoices().size(), 2u);
    // The handlers of a manager share the counter. The first choice took 1, while "c002" brought
    // its own id and used up no number, so the first choice of another handler gets 2.
    EXPECT_EQ(choices.GetOrAddActor("Other").AddChoice(Choice("x"))->id, "00000000-0000-4000-8000-000000000002");

    // The result tells whether something was removed. The button goes with its choice, which
    // leaves one of the two.
    EXPECT_TRUE(handler.RemoveChoice("c002"));
    EXPECT_FALSE(handler.RemoveChoice("c002"));
    EXPECT_EQ(handler.Buttons().size(), 1u);
}

TEST_F(ChoiceHandlerTest, APickRemovesEveryChoiceThenReportsThePickedRecord) {
    ChoiceState hug = Choice("Обнять его");
    hug.onSelectScript = "g_TovrenRelationship += 1";
    hug.gotoScript = "CH1";
    hug.gotoLabel = "hug";
    hug.extensions = {{"group", "CH1"}, {"analid", "CH1.Hug"}, {"paid", true}, {"cost", 1.5}};
    // The id is copied out instead of being read through the returned pointer later, because the
    // pick takes the record out of the handler.
    std::string hugId = handler.AddChoice(hug)->id;
    handler.AddChoice(Choice("Промолчать"));

    // A start value that no outcome gives: a report before the removal would see 2, one after it
    // sees 0, and 99 means the callback did not run.
    size_t choicesWhenPicked = 99;
    auto seen =
        handler.ChoicePicked().Subscribe([&](const ChoiceState&) { choicesWhenPicked = handler.GetChoices().size(); });
    EXPECT_TRUE(handler.HandleChoice(hugId));
    // Because the handler is already empty when the report comes, a subscriber can offer the next
    // menu from inside it without the clean-up wiping the new choices.
    EXPECT_EQ(choicesWhenPicked, 0u);
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(picked[0].summary, "Обнять его");
    EXPECT_EQ(picked[0].onSelectScript, "g_TovrenRelationship += 1");
    EXPECT_EQ(picked[0].gotoLabel, "hug");
    EXPECT_EQ(picked[0].extensions.at("analid"), "CH1.Hug");
    EXPECT_TRUE(handler.Buttons().empty());

    ScopedLogCapture capture;
    // A pick of an id that is gone, such as a second click on the same choice, is a warning and
    // reports nothing.
    EXPECT_FALSE(handler.HandleChoice(hugId));
    EXPECT_TRUE(capture->Contains(LogLevel::Warning, "Choice '" + hugId + "' is not on offer in handler 'Default'."));
    EXPECT_EQ(picked.size(), 1u);
}

TEST_F(ChoiceHandlerTest, ButtonsComeFromTheTemplateOfTheChoicesPath) {
    templates.Register("UI/Buttons/PaidChoice", [] { return std::make_unique<PaidButton>(true); });
    struct Case {
        const char* path;
        const char* buttonName;
        bool errorLogged;
    };
    // An empty path means the default and is silent. A path that names an unregistered template
    // also ends at the default, but logs an error.
    const std::vector<Case> cases = {
        {"UI/Buttons/Choice", "ChoiceButton", false},
        {"UI/Buttons/PaidChoice", "PaidButton", false},
        {"", "ChoiceButton", false},
        {"UI/Buttons/Char4", "ChoiceButton", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        ScopedLogCapture capture;
        ChoiceState choice = Choice("Pick me", c.path);
        choice.id = "c1";
        choice.buttonPosition = Vector2{10, -20};
        // Asks the templates directly, with no handler involved, so id, label and position must
        // all be set by CreateButton itself.
        auto button = templates.CreateButton(choice);
        EXPECT_EQ(button->Name(), c.buttonName);
        EXPECT_EQ(button->ChoiceId(), "c1");
        EXPECT_EQ(button->SummaryLabel().Text(), "Pick me");
        EXPECT_EQ(button->Position(), (Vector2{10, -20}));
        EXPECT_EQ(capture->Contains(LogLevel::Error, "Choice button template '" + std::string(c.path) +
                                                         "' is not found; the default 'UI/Buttons/Choice' is used."),
                  c.errorLogged);
    }

    // The game may put its own look on the default path too.
    templates.Register("UI/Buttons/Choice", [] { return std::make_unique<PaidButton>(true); });
    ScopedLogCapture capture;
    // The fallback looks the default path up again instead of building a fixed button type, so a
    // missing template gets the look the game registered there.
    EXPECT_EQ(templates.CreateButton(Choice("x", "Missing/Path"))->Name(), "PaidButton");
}

TEST_F(ChoiceHandlerTest, AClickPicksOnlyWhenTheButtonLetsItThrough) {
    templates.Register("Paid", [] { return std::make_unique<PaidButton>(true); });
    templates.Register("TooDear", [] { return std::make_unique<PaidButton>(false); });
    std::string dear = handler.AddChoice(Choice("Dear", "TooDear"))->id;
    handler.AddChoice(Choice("Plain"));
    std::string paid = handler.AddChoice(Choice("Paid", "Paid"))->id;

    // Click returns true because the button took the click, not because a choice was picked: the
    // unaffordable button returns early and all three choices stay.
    EXPECT_TRUE(handler.TryGetButton(dear)->Click());
    EXPECT_TRUE(picked.empty());
    EXPECT_EQ(handler.GetChoices().size(), 3u);

    // The paid button goes on after the pick dropped it; it must still be alive then.
    EXPECT_TRUE(handler.TryGetButton(paid)->Click());
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(picked[0].id, paid);
    EXPECT_TRUE(handler.GetChoices().empty());

    handler.AddChoice(Choice("Again"));
    // A button that is not interactable turns the click away, so here Click itself returns false.
    handler.Buttons()[0]->SetInteractable(false);
    EXPECT_FALSE(handler.Buttons()[0]->Click());
    EXPECT_EQ(picked.size(), 1u);
}

TEST_F(ChoiceHandlerTest, PendingChoicesSurviveASaveAndIdsGoOnFromTheSavedCounter) {
    ChoiceState hug = Choice("Обнять его");
    hug.buttonPosition = Vector2{0, 120};
    hug.gotoLabel = "hug";
    hug.extensions = {{"group", "CH1"}, {"char", 2}};
    handler.AddChoice(hug);
    handler.AddChoice(Choice("Промолчать"));
    handler.SetVisible(true);
    nlohmann::json saved = choices.SaveState();

    ChoiceHandlerManager loaded{templates};
    // The second manager uses the same templates, since the saved data holds the choices but not
    // the functions that build their buttons.
    loaded.LoadState(saved);
    ChoiceHandlerActor& back = loaded.DefaultHandler();
    EXPECT_TRUE(back.Visible());
    auto restored = back.GetChoices();
    ASSERT_EQ(restored.size(), 2u);
    EXPECT_EQ(restored[0].summary, "Обнять его");
    EXPECT_EQ(restored[0].buttonPosition, (Vector2{0, 120}));
    EXPECT_EQ(restored[0].extensions, hug.extensions);
    // A choice without a position comes back without one, not at {0, 0}, which would be a real
    // place on the screen.
    EXPECT_FALSE(restored[1].buttonPosition.has_value());
    ASSERT_EQ(back.Buttons().size(), 2u);
    EXPECT_EQ(back.Buttons()[1]->SummaryLabel().Text(), "Промолчать");
    // Comparing the whole state catches a field that loading drops and no check above names. It
    // has to come before the third choice, which changes the state.
    EXPECT_EQ(loaded.SaveState(), saved);

    // The saved choices hold the numbers 1 and 2. A counter that began again at 1 would give the
    // new choice the id of a restored one.
    std::string next = back.AddChoice(Choice("Third"))->id;
    EXPECT_NE(next, restored[0].id);
    EXPECT_NE(next, restored[1].id);

    // A picked choice from the loaded handler reports like any other.
    std::vector<std::string> loadedPicks;
    auto sub = back.ChoicePicked().Subscribe([&](const ChoiceState& c) { loadedPicks.push_back(c.summary); });
    EXPECT_TRUE(back.Buttons()[0]->Click());
    EXPECT_EQ(loadedPicks, (std::vector<std::string>{"Обнять его"}));

    // A reset drops the handlers and starts the counter over, so the next choice is number 1
    // again. DefaultHandler makes the missing handler when asked.
    loaded.ResetService();
    EXPECT_TRUE(loaded.GetAllActors().empty());
    EXPECT_EQ(loaded.DefaultHandler().AddChoice(Choice("x"))->id, "00000000-0000-4000-8000-000000000001");
}

}  // namespace
}  // namespace orvane
