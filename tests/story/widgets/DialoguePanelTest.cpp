/*
 * Runs the dialogue panel on the engine's own services and drives it through the default text
 * printer. The tests set the printer's visibility, author and text, then look at the canvas the
 * printer returns as its panel. Taps go through the UI manager by canvas name and widget path, so
 * the canvas stack decides whether they arrive. The services are registered and initialized in the
 * fixture's constructor, and outstanding work is settled before the engine is destroyed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/Label.h"
#include "platform/vn/Engine.h"
#include "platform/vn/EngineServices.h"
#include "platform/vn/EngineTestFixture.h"
#include "platform/vn/UIManager.h"
#include "platform/vn/actors/TextPrinterManager.h"
#include "story/widgets/DialoguePanel.h"
#include "story/widgets/TitleAndSaveButton.h"

namespace orvane {
namespace {

class DialoguePanelTest : public testing::EngineFixture {
protected:
    DialoguePanelTest() {
        RegisterEngineServices(ContentRoot());
        Engine::AddService<DialoguePanel, TextPrinterManager, UIManager>();
        Run(Engine::InitializeAsync());
    }
    // The order matters: work still running may use the services, so it is finished before they
    // are destroyed.
    ~DialoguePanelTest() override {
        Settle();
        Engine::Destroy();
    }
    // Looked up on each call, because a reset of the engine state replaces the printer and a kept
    // reference would point to the old one.
    static TextPrinterActor& Printer() { return Engine::GetService<TextPrinterManager>().DefaultPrinter(); }
    // Counts by canvas name, so a panel left behind by a former printer is noticed as well as the
    // current one.
    static size_t PanelsOnTheStack() {
        auto canvases = Engine::GetService<UIManager>().Stack().Canvases();
        return static_cast<size_t>(std::count_if(canvases.begin(), canvases.end(),
                                                 [](Canvas* c) { return c->Name() == DialoguePanel::kCanvasName; }));
    }
};

TEST_F(DialoguePanelTest, ThePanelShowsTheLineOnlyWhileThePrinterShowsOne) {
    struct Case {
        const char* name;
        bool visible;
        const char* author;
        const char* text;
        bool shown;
        bool authorShown;
    };
    // The panel needs a visible printer and a text that is not empty. The author label follows the
    // name alone: in the "hidden printer" row it stays active itself although the panel around it
    // is not.
    const std::vector<Case> cases = {
        {"a line", true, "Ann", "Hello.", true, true},
        {"narration", true, "", "The rain stops.", true, false},
        {"hidden printer", false, "Ann", "Hello.", false, true},
        {"no line yet", true, "Ann", "", false, true},
    };
    // The printer is the same throughout, so each row sets visibility, author and text again and
    // inherits nothing from the row before.
    for (const auto& c : cases) {
        auto& printer = Printer();
        printer.SetVisible(c.visible);
        // The first argument stays "ann" even for narration, so it is the empty display name that
        // hides the label.
        printer.SetAuthor("ann", c.author);
        printer.SetText(c.text);
        Canvas* panel = printer.Panel();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->IsActiveSelf(), c.shown) << c.name;
        auto* author = panel->Find<Label>("Panel/author_panel");
        EXPECT_EQ(author->Text(), c.author) << c.name;
        EXPECT_EQ(author->IsActiveSelf(), c.authorShown) << c.name;
        EXPECT_EQ(panel->Find<Label>("Panel/text_dialog")->Text(), c.text) << c.name;
    }
}

TEST_F(DialoguePanelTest, ThePanelFadesWithThePrinter) {
    auto& printer = Printer();
    printer.SetText("Hello.");
    auto fade = printer.ChangeVisibilityAsync(true, 1.0);
    // One frame of half a second puts a fade of one second at its middle, so the alpha should be
    // near 0.5. The panel has to be active already, or the fade could not be seen.
    loop.Advance(1, 0.5);
    EXPECT_TRUE(printer.Panel()->IsActiveSelf());
    EXPECT_NEAR(printer.Panel()->Alpha(), 0.5f, 0.05f);
    Drive(fade);
    EXPECT_EQ(printer.Panel()->Alpha(), 1);
    auto out = printer.ChangeVisibilityAsync(false, 1.0);
    Drive(out);
    // The end of a fade-out makes the panel inactive, which goes further than an alpha of 0.
    EXPECT_FALSE(printer.Panel()->IsActiveSelf());
}

TEST_F(DialoguePanelTest, TheWayOutIsTappedByItsPathUnlessSomethingAboveStopsIt) {
    auto& ui = Engine::GetService<UIManager>();
    auto& printer = Printer();
    // Shows that the path leads to a button, so the refused tap on the next line is due to the
    // panel's state and not to a wrong path.
    EXPECT_NE(printer.Panel()->Find<TitleAndSaveButton>("BarTopDialog/ExitBtn"), nullptr);
    EXPECT_FALSE(ui.ClickWidget("Dialogue", "BarTopDialog/ExitBtn").clicked) << "nothing to leave before a line";

    printer.SetVisible(true);
    printer.SetText("Hello.");
    EXPECT_TRUE(ui.ClickWidget("Dialogue", "BarTopDialog/ExitBtn").clicked);

    // Any dialog sits above the panel.
    Canvas dialog("Dialog");
    // The same tap succeeded just above and the printer has not changed, so the modal canvas on
    // top is what stops the next one.
    dialog.SetModal(true);
    ui.Stack().Add(dialog);
    EXPECT_FALSE(ui.ClickWidget("Dialogue", "BarTopDialog/ExitBtn").clicked);
}

TEST_F(DialoguePanelTest, AResetGivesTheNewPrinterItsOwnPanel) {
    // The old pointer is checked for null and never compared with the new one: the old panel is
    // gone after the reset, and a new canvas could get the same address. The stack's contents and
    // the count of panels give the proof instead.
    Canvas* before = Printer().Panel();
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(PanelsOnTheStack(), 1u);
    Run(Engine::ResetStateAsync());
    Canvas* after = Printer().Panel();
    ASSERT_NE(after, nullptr);
    EXPECT_TRUE(Engine::GetService<UIManager>().Stack().Contains(*after));
    EXPECT_EQ(PanelsOnTheStack(), 1u) << "the old printer took its panel along";
}

}  // namespace
}  // namespace orvane
