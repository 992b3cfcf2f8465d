/*
 * Checks how ChaptersLook gives the player's own canvas the appearance of the script chapters'
 * dialogue printer. The full run waits for the printer, then copies the text style, widens the
 * dialogue box and clones the top bar, writing a time-stamped log line for each step. Some tests
 * drive that run frame by frame through Match; others call a single step on hand-built canvases
 * without starting the engine. The log text is the main evidence, backed by the state of the
 * widgets afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/DataFolder.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/ManualWallClock.h"
#include "platform/vn/Engine.h"
#include "platform/vn/EngineServices.h"
#include "platform/vn/EngineTestFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/vn/UIManager.h"
#include "platform/vn/actors/TextPrinterManager.h"
#include "story/widgets/DialoguePanel.h"
#include "story/widgets/TitleAndSaveButton.h"
#include "storygraph/ChaptersLook.h"

namespace orvane {
namespace {

class ChaptersLookTest : public testing::EngineFixture {
protected:
    // The wall clock stands still, so log lines begin with 09:05:07 even when seconds of frame
    // time pass. The data folder is the fixture's own, which is where the log file is read back
    // from.
    ChaptersLookTest() {
        DataFolder::SetPath(data.Path());
        WallClock::SetCurrent(std::make_shared<ManualWallClock>(*DateTime::FromCivil(2026, 12, 27, 9, 5, 7)));
    }
    ~ChaptersLookTest() override {
        Settle();
        Engine::Destroy();
    }
    // Kept out of the constructor because some tests need the engine to stay down, and one adds
    // services before it starts.
    void StartEngine() {
        RegisterEngineServices(ContentRoot());
        Run(Engine::InitializeAsync());
    }
    // Runs the look to its end, frame by frame; the frames it took.
    int Match(ChaptersLook& look, bool& matched, LookTargets targets = {}) {
        auto task = look.MatchChaptersLook(std::move(targets));
        int frames = 0;
        // The frame limit keeps a task that never completes from hanging the test; at 0.1 seconds
        // a frame, the eight-second wait needs about 80.
        for (; !task.IsCompleted() && frames < 2000; ++frames) loop.Advance(1, 0.1);
        matched = task.Result();
        return frames;
    }
};

// Codes are compared exactly, so "RU" in capitals gets the English label, as do languages without
// an entry of their own.
TEST_F(ChaptersLookTest, TheExitButtonIsLabelledInTheGamesLanguage) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"ru", "В меню"}, {"uk", "До меню"}, {"de", "Menü"}, {"es", "Menú"}, {"ja", "メニュー"},
        {"ko", "메뉴"},   {"zh", "菜单"},   {"en", "Menu"}, {"fr", "Menu"}, {"pt", "Menu"}, {"RU", "Menu"},
    };
    for (const auto& [language, label] : cases) EXPECT_EQ(ChaptersLook::GetExitButtonLabel(language), label) << language;
}

TEST_F(ChaptersLookTest, ThePrinterIsAwaitedEightSecondsAtMostAndEachStepIsLogged) {
    StartEngine();
    struct Case {
        const char* name;
        double readyAfter;  // seconds; negative: never
        bool matched;
        const char* printerLine;
    };
    const std::vector<Case> cases = {
        {"ready", 0, true, "09:05:07 printer completed=True after 0.0s"},
        {"late", 2.5, true, "09:05:07 printer completed=True after 2.5s"},
        {"never", -1, false, "09:05:07 printer completed=False after 8.0s"},
    };
    for (const auto& c : cases) {
        const double start = Time::RealtimeSinceStartup();
        // The tolerance absorbs the rounding error of adding up 0.1-second frames; without it, a
        // sum just short of 2.5 would make the printer ready one frame late and change the logged
        // time.
        ChaptersLook::PrinterReady() = [&] { return c.readyAfter >= 0 && Time::RealtimeSinceStartup() - start >= c.readyAfter - 1e-9; };
        ChaptersLook look;
        bool matched = false;
        Match(look, matched);
        EXPECT_EQ(matched, c.matched) << c.name;
        // After a timeout the run ends at the printer line. When the printer is ready, it goes on
        // to look for a panel, and a missing panel is logged but still counts as matched.
        const std::string expected = std::string(c.printerLine) + "\n" + (c.matched ? "09:05:07 no panel\n" : "");
        EXPECT_EQ(look.LogText(), expected) << c.name;
        // Lets outstanding work finish before the file is read. Each case expects its own lines
        // alone, so a new visit must replace the earlier content.
        Settle();
        EXPECT_EQ(ReadFile(data.Path() / "ch12look.txt"), expected) << c.name << ": the file holds the latest visit";
    }
}

TEST_F(ChaptersLookTest, WithoutThePrinterServiceTheLookStaysTheScenesOwn) {
    ChaptersLook look;
    // Starts as true so that the false below has to come from the look's result.
    bool matched = true;
    Match(look, matched);
    EXPECT_FALSE(matched);
    EXPECT_EQ(look.LogText(), "09:05:07 no printer manager\n");
}

// The player's side of the copy: its canvas with the dialogue, the name, the exit button, the
// end screen and an overlay, in the order the player builds them.
struct Player {
    // The canvas must be declared first, because the references below bind to children it creates.
    // Their declaration order is also the child order that the top bar test compares.
    Canvas root{"Player"};
    Label& dialogue = root.AddChild<Label>("Dialogue");
    Label& name = root.AddChild<Label>("CharacterName");
    Button& exit = root.AddChild<Button>("ExitToMenuBtn");
    Widget& endScreen = root.AddChild<Widget>("EndScreen");
    Widget& cover = root.AddChild<Widget>("Cover");
    int exits = 0;

    // The targets hold plain pointers into this object, and the callback captures it, so the
    // player must outlive any copied button that can still be clicked.
    LookTargets Targets() {
        LookTargets targets;
        targets.dialogueTxt = &dialogue;
        targets.characterNameTxt = &name;
        targets.exitToMenuBtn = &exit;
        targets.endScreen = &endScreen;
        targets.overlays = {&cover};
        targets.onExit = [this] { ++exits; };
        return targets;
    }
    std::vector<std::string> ChildNames() const {
        std::vector<std::string> names;
        for (auto* child : root.Children()) names.push_back(child->Name());
        return names;
    }
};

std::string LineOf(const std::string& message) { return "09:05:07 " + message + "\n"; }

// The exit is the last button whose name contains "exit" in lower case, or else the first button.
// "ExitBtn" is therefore chosen for its place and not for its name. With no button at all the copy
// would offer no way out, so it is removed and the player's own exit button stays.
TEST_F(ChaptersLookTest, TheCopiedTopBarLeavesByItsLastExitButtonOrGoesWhenItHasNone) {
    struct Case {
        const char* name;
        std::vector<const char*> buttons;  // the first is the bar's way back to the title
        const char* exit;                  // nullptr: the copy is removed
    };
    const std::vector<Case> cases = {
        {"the last exit wins", {"settings", "exit_btn", "exit2"}, "exit2"},
        {"no exit: the first button", {"settings", "help"}, "settings"},
        {"exit is matched in lower case only", {"ExitBtn", "more"}, "ExitBtn"},
        {"no buttons", {}, nullptr},
    };
    for (const auto& c : cases) {
        Canvas panel("Dialogue");
        auto& source = panel.AddChild<Widget>("BarTopDialog");
        source.SetActive(false);  // found and shown even when the printer hides it
        for (size_t i = 0; i < c.buttons.size(); ++i) {
            // The first button has the special type so that the test can check that the copy keeps
            // none of that type, while the button itself remains usable under the same name.
            Button& button = i == 0 ? source.AddChild<TitleAndSaveButton>(c.buttons[i]) : source.AddChild<Button>(c.buttons[i]);
            button.AddChild<Label>("Caption", c.buttons[i]);
            // Buttons are disabled and the fade is fully transparent in the source, so the copy
            // has to switch both on itself.
            button.SetInteractable(false);
        }
        source.AddChild<CanvasGroup>("Fade").SetAlpha(0);
        Player player;
        ChaptersLook look;
        look.CloneTopBar(panel, player.Targets());

        EXPECT_EQ(look.LogText(), LineOf("top bar cloned, buttons=" + std::to_string(c.buttons.size()) +
                                         " exit=" + (c.exit ? c.exit : "none") + " parent=Player"))
            << c.name;
        if (!c.exit) {
            EXPECT_EQ(look.TopBar(), nullptr) << c.name;
            EXPECT_EQ(player.root.Find("BarTopDialog"), nullptr) << c.name;
            EXPECT_TRUE(player.exit.IsActiveSelf()) << c.name << ": the built exit button stays";
            // Leaving here also keeps the code below from taking a remainder by zero buttons or
            // searching for a null name.
            continue;
        }
        Widget* bar = look.TopBar();
        ASSERT_NE(bar, nullptr) << c.name;
        EXPECT_TRUE(bar->IsActiveSelf()) << c.name;
        // The bar goes in directly before the end screen. Later children lie on top, so it covers
        // the dialogue but not the end screen or the overlay.
        EXPECT_EQ(player.ChildNames(), (std::vector<std::string>{"Dialogue", "CharacterName", "ExitToMenuBtn", "BarTopDialog",
                                                                  "EndScreen", "Cover"}))
            << c.name << ": on top, under the end screen and the overlays";
        EXPECT_FALSE(player.exit.IsActiveSelf()) << c.name;
        EXPECT_TRUE(bar->FindAll<TitleAndSaveButton>().empty()) << c.name;
        EXPECT_EQ(bar->Find<Label>("Caption")->Text(), c.buttons[0]) << c.name;
        EXPECT_EQ(bar->Find<CanvasGroup>("Fade")->Alpha(), 1) << c.name;
        for (auto* button : bar->FindAll<Button>()) EXPECT_TRUE(button->Interactable()) << c.name << " " << button->Name();
        EXPECT_TRUE(source.Find<Button>(c.buttons[1 % c.buttons.size()])) << "the printer keeps its own bar";

        // The other buttons are clicked first, while the count must still be zero, so that the
        // single exit afterwards can be put down to the chosen button.
        for (auto* button : bar->FindAll<Button>()) {
            if (button->Name() != c.exit) button->Click();
        }
        EXPECT_EQ(player.exits, 0) << c.name << ": only the exit button leaves";
        bar->Find<Button>(c.exit)->Click();
        EXPECT_EQ(player.exits, 1) << c.name;
    }
}

// The copy needs both a source bar and the player's exit button. If either is missing, the log
// says which one was found, nothing is added and the existing exit button stays in use.
TEST_F(ChaptersLookTest, ACopyWithoutItsSourceOrAPlaceIsLogged) {
    Canvas emptyPanel("Dialogue");
    Canvas panel("Dialogue");
    panel.AddChild<Widget>("BarTopDialog").AddChild<Button>("exit");
    {
        Player player;
        ChaptersLook look;
        look.CloneTopBar(emptyPanel, player.Targets());
        EXPECT_EQ(look.LogText(), LineOf("no bar src=False exitBtn=True"));
        EXPECT_TRUE(player.exit.IsActiveSelf());
    }
    {
        Player player;
        LookTargets targets = player.Targets();
        targets.exitToMenuBtn = nullptr;
        ChaptersLook look;
        look.CloneTopBar(panel, targets);
        EXPECT_EQ(look.LogText(), LineOf("no bar src=True exitBtn=False"));
        EXPECT_EQ(player.root.Find("BarTopDialog"), nullptr);
    }
}

TEST_F(ChaptersLookTest, TheDialogueTakesTheColourAndSizeOfThePrintersText) {
    const Color grey{0.5f, 0.5f, 0.5f, 1};
    const Color gold = *Color::FromHex("#F2C66D");
    struct Case {
        const char* name;
        bool withSource;
        bool withDialogue;
        const char* line;
    };
    const std::vector<Case> cases = {
        {"both", true, true, "srcText=44 #F2C66DFF dialogueTxt=Dialogue"},
        {"no printer text", false, true, "srcText=none dialogueTxt=Dialogue"},
        {"no dialogue text", true, false, "srcText=44 #F2C66DFF dialogueTxt=none"},
    };
    for (const auto& c : cases) {
        Canvas panel("Dialogue");
        auto& box = panel.AddChild<Image>("Panel");
        // A decoy that comes before the real source: taking the first label found would give the
        // dialogue size 50 instead of 44.
        box.AddChild<Label>("author_panel").SetFontSize(50);
        if (c.withSource) {
            auto& text = box.AddChild<Label>("text_dialog");
            text.SetFontSize(44);
            text.SetColor(gold);
            text.SetActive(false);  // inactive texts count too
        }
        Player player;
        player.dialogue.SetFontSize(30);
        player.dialogue.SetColor(grey);
        player.name.SetFontSize(32);
        LookTargets targets = player.Targets();
        if (!c.withDialogue) targets.dialogueTxt = nullptr;
        ChaptersLook look;
        look.CopyTextStyles(panel, targets);
        EXPECT_EQ(look.LogText(), LineOf(c.line)) << c.name;
        // The style is copied when both ends exist; with either missing, the dialogue keeps its
        // size of 30 and its grey, and the log names the missing side as none.
        const bool copied = c.withSource && c.withDialogue;
        EXPECT_EQ(player.dialogue.FontSize(), copied ? 44 : 30) << c.name;
        EXPECT_EQ(player.dialogue.GetColor(), copied ? gold : grey) << c.name;
        EXPECT_EQ(player.name.FontSize(), 32) << c.name << ": the name keeps its size";
    }
}

// The search climbs from the dialogue text and stops at the canvas. In the first block the text
// hangs directly on the canvas, so there is no box and nothing moves.
TEST_F(ChaptersLookTest, TheDialogueBoxIsTheFirstParentWithAPictureBelowThePlayersCanvas) {
    {
        Player player;
        player.dialogue.Rect().anchoredPosition = {40, 10};
        ChaptersLook look;
        look.WidenDialogueBox(player.Targets());
        EXPECT_EQ(look.LogText(), LineOf("widen none"));
        EXPECT_EQ(player.dialogue.Rect().anchoredPosition, (Vector2{40, 10}));
    }
    {
        Player player;
        auto& frame = player.root.AddChild<Image>("Frame", "art/ui/frame");
        auto& box = frame.AddChild<Image>("Box", "art/ui/box");
        // The climb passes this image because it has no picture, takes Box as the first that has
        // one, and never gets to Frame. Box moves from x 40 to 0 and keeps its y of 10.
        auto& plain = box.AddChild<Image>("Plain");  // no picture: not the box
        auto& dialogue = plain.AddChild<Label>("Text");
        box.Rect().anchoredPosition = {40, 10};
        frame.Rect().anchoredPosition = {25, 0};
        LookTargets targets = player.Targets();
        targets.dialogueTxt = &dialogue;
        ChaptersLook look;
        look.WidenDialogueBox(targets);
        EXPECT_EQ(look.LogText(), LineOf("widen Box"));
        EXPECT_EQ(box.Rect().anchoredPosition, (Vector2{0, 10})) << "across, at its height";
        EXPECT_EQ(frame.Rect().anchoredPosition, (Vector2{25, 0}));
    }
}

// Runs the whole sequence against the real printer panel. The log fixes the order: wait, text
// style, box, top bar.
TEST_F(ChaptersLookTest, ThePrintersPanelIsHiddenAndItsLookCopiedInOrder) {
    Engine::AddService<DialoguePanel, TextPrinterManager, UIManager>();
    StartEngine();
    auto& printer = Engine::GetService<TextPrinterManager>().DefaultPrinter();
    printer.SetVisible(true);
    printer.SetText("A line of the script chapter.");
    // Makes sure that the panel is showing beforehand, so that its being inactive later is the
    // work of the look.
    ASSERT_TRUE(printer.Panel()->IsActiveSelf());

    Player player;
    ChaptersLook look;
    bool matched = false;
    Match(look, matched, player.Targets());
    EXPECT_TRUE(matched);
    // The widening finds no box because this player's dialogue sits directly on its canvas. The
    // bar's single button becomes the exit as the first one, since its capital E does not match.
    EXPECT_EQ(look.LogText(), LineOf("printer completed=True after 0.0s") + LineOf("srcText=44 #FFFFFFFF dialogueTxt=Dialogue") +
                                  LineOf("widen none") + LineOf("top bar cloned, buttons=1 exit=ExitBtn parent=Player"));
    EXPECT_FALSE(printer.Visible());
    EXPECT_FALSE(printer.Panel()->IsActiveSelf());
    ASSERT_NE(look.TopBar(), nullptr);
    // Clicking the copied button runs the player's own callback, which shows that the copy is
    // wired to the player and not to the printer's action.
    look.TopBar()->Find<Button>("ExitBtn")->Click();
    EXPECT_EQ(player.exits, 1);
}

}  // namespace
}  // namespace orvane
