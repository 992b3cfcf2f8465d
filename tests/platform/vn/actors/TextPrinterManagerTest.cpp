/*
 * Follows a line from the print call to the fully shown text. The manager picks the default or a
 * named printer, sets author and text, shows the printer and announces the line, all before the
 * first letter appears; the reveal then runs frame by frame. Frames are advanced by hand, mostly a
 * tenth of a second at a time, so progress can be worked out exactly. A reveal ends by running
 * out, by being finished early, or by a newer line on the same printer. Saved state carries the
 * line, its author, its progress and the default printer's name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/FrameLoop.h"
#include "platform/tasks/CancellationToken.h"
#include "platform/tasks/Task.h"
#include "platform/vn/actors/CharacterManager.h"
#include "platform/vn/actors/TextPrinterManager.h"

namespace orvane {
namespace {

// The printers are built on the characters, from which they take display names, so the characters
// are declared first.
class TextPrinterManagerTest : public ::testing::Test {
protected:
    ManualClock clock;
    FrameLoop loop{clock};
    CharacterManager characters;
    TextPrinterManager printers{characters};
    TextPrinterActor& dialogue = printers.DefaultPrinter();
};

TEST_F(TextPrinterManagerTest, DialogueIsThereFirstAndIsTheDefault) {
    ASSERT_EQ(printers.GetAllActors().size(), 1u);
    EXPECT_EQ(printers.GetAllActors()[0]->Id(), "Dialogue");
    EXPECT_EQ(printers.DefaultPrinterName(), "Dialogue");

    // Changing the default adds a printer under the new name and keeps the old one, hence two.
    printers.SetDefaultPrinter("Fullscreen");
    EXPECT_EQ(printers.DefaultPrinter().Id(), "Fullscreen");
    EXPECT_EQ(printers.GetAllActors().size(), 2u);
    // A reset drops the added printer and the changed default together, and leaves the dialogue
    // printer in place.
    printers.ResetService();
    EXPECT_EQ(printers.DefaultPrinterName(), "Dialogue");
    ASSERT_EQ(printers.GetAllActors().size(), 1u);
    EXPECT_EQ(printers.GetAllActors()[0]->Id(), "Dialogue");
}

TEST_F(TextPrinterManagerTest, RevealRunsAtCharactersPerSecondOfUnscaledTime) {
    struct Case {
        const char* text;
        float speed;
        int framesOfTenthToFinish;  // 0: at once
    };
    // Frames are visible letters divided by speed times 0.1. The first text has 10 letters, so 10
    // / (10 * 0.1) = 10 frames; counted as UTF-8 bytes it would be 18. Of the second only "Hi!"
    // counts, which makes 3. Speed 0 means no animation.
    const std::vector<Case> cases = {
        {"Ты пришла.", 10, 10},             // ten letters, counted as letters and not as bytes
        {"<color=#FF0000>Hi</color>!", 10, 3},  // markup is not revealed
        {"Hello", 0, 0},
        {"", 10, 0},
    };
    loop.SetTimeScale(0);  // a paused game still reveals its text
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        dialogue.SetRevealSpeed(c.speed);
        // A new text starts again at progress 0, although the case before left the printer at 1.
        dialogue.SetText(c.text);
        auto reveal = dialogue.RevealAsync();
        if (c.framesOfTenthToFinish == 0) {
            EXPECT_TRUE(reveal.IsCompletedSuccessfully());
            EXPECT_FLOAT_EQ(dialogue.RevealProgress(), 1);
            continue;
        }
        EXPECT_TRUE(dialogue.IsRevealing());
        // Stops one frame short to show that the reveal isn't early: for ten letters that is 9
        // frames and a progress of 0.9. The next single frame must finish it.
        loop.Advance(c.framesOfTenthToFinish - 1, 0.1);
        EXPECT_FALSE(reveal.IsCompleted());
        EXPECT_NEAR(dialogue.RevealProgress(), float(c.framesOfTenthToFinish - 1) / c.framesOfTenthToFinish, 1e-4);
        loop.Advance(1, 0.1);
        EXPECT_TRUE(reveal.IsCompletedSuccessfully());
        EXPECT_FLOAT_EQ(dialogue.RevealProgress(), 1);
        EXPECT_FALSE(dialogue.IsRevealing());
    }
}

TEST_F(TextPrinterManagerTest, FinishRevealAndCompletionShowTheWholeLineAtOnce) {
    dialogue.SetRevealSpeed(10);
    dialogue.SetText("0123456789");
    auto reveal = dialogue.RevealAsync();
    loop.Advance(3, 0.1);
    // Ends the reveal that is under way as well as showing the text, so whoever awaits it goes on
    // at once.
    dialogue.FinishReveal();
    EXPECT_TRUE(reveal.IsCompletedSuccessfully());
    EXPECT_FLOAT_EQ(dialogue.RevealProgress(), 1);
    EXPECT_FALSE(dialogue.IsRevealing());

    CancellationSource skip;
    // The second token asks the print to finish now, not to give up: canceling it shows the whole
    // line and the task counts as successful.
    auto print = printers.PrintAsync("", "0123456789", AnimationToken({}, skip.Token()));
    loop.Advance(2, 0.1);
    EXPECT_NEAR(dialogue.RevealProgress(), 0.2, 1e-4);
    skip.Cancel();
    EXPECT_TRUE(print.IsCompletedSuccessfully());
    EXPECT_FLOAT_EQ(dialogue.RevealProgress(), 1);

    // Revealing again goes on from where it is: a half-shown line takes half the time.
    dialogue.SetText("0123456789");
    // Five of the ten letters remain, and at 10 letters a second they need 0.5 s, which is five
    // frames.
    dialogue.SetRevealProgress(0.5f);
    auto rest = dialogue.RevealAsync();
    loop.Advance(5, 0.1);
    EXPECT_TRUE(rest.IsCompleted());
}

TEST_F(TextPrinterManagerTest, LinePrintedSeesTheAuthorAndTheTextBeforeTheReveal) {
    characters.GetOrAddActor("Tovren").SetDisplayName("Товрен");
    // The values are copied inside the callback, because the printer it gets is live and the third
    // print overwrites the first one's author and text.
    struct Seen {
        std::string printer;
        std::string authorId;
        std::string authorName;
        std::string text;
        float progress;
    };
    std::vector<Seen> seen;
    auto subscription = printers.LinePrinted().Subscribe([&](const TextPrinterActor& p, const std::string& text) {
        seen.push_back({p.Id(), p.AuthorId(), p.AuthorName(), text, p.RevealProgress()});
    });

    EXPECT_FALSE(dialogue.Visible());
    // The call runs as far as the reveal before it returns, so the printer is visible and the line
    // announced with no frame advanced.
    auto first = printers.PrintAsync("Tovren", "Ты пришла.");
    EXPECT_TRUE(dialogue.Visible());
    // This goes to a printer of its own, so it doesn't cut off the line on the default one.
    auto second = printers.PrintOnAsync("Narration", "", "Тишина.");
    auto third = printers.PrintAsync("Miral", "Hi");  // no actor: the id is the name

    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].printer, "Dialogue");
    EXPECT_EQ(seen[0].authorId, "Tovren");
    EXPECT_EQ(seen[0].authorName, "Товрен");
    EXPECT_EQ(seen[0].text, "Ты пришла.");
    EXPECT_FLOAT_EQ(seen[0].progress, 0);
    EXPECT_EQ(seen[1].printer, "Narration");
    EXPECT_EQ(seen[1].authorName, "");
    EXPECT_EQ(seen[2].authorName, "Miral");
    // The later line on the same printer took over; the first print ends with it.
    EXPECT_TRUE(first.IsCompletedSuccessfully());
    loop.Advance(60, 0.1);
    EXPECT_TRUE(second.IsCompleted());
    EXPECT_TRUE(third.IsCompleted());
}

TEST_F(TextPrinterManagerTest, SaveAndLoadKeepTheLineTheAuthorAndTheDefault) {
    printers.SetDefaultPrinter("Bubble");
    auto print = printers.PrintAsync("Tovren", "Ты пришла.");
    // The save is taken one frame into the print, so the progress of that moment has to come back
    // too.
    loop.Advance(1, 0.1);
    nlohmann::json saved = printers.SaveState();

    TextPrinterManager loaded{characters};
    loaded.LoadState(saved);
    EXPECT_EQ(loaded.DefaultPrinterName(), "Bubble");
    TextPrinterActor& bubble = loaded.DefaultPrinter();
    EXPECT_EQ(bubble.AuthorId(), "Tovren");
    EXPECT_EQ(bubble.Text(), "Ты пришла.");
    EXPECT_NEAR(bubble.RevealProgress(), printers.DefaultPrinter().RevealProgress(), 1e-6);
    EXPECT_TRUE(bubble.Visible());
    // The default's name, the printers and their fields must all survive, or the two states
    // differ.
    EXPECT_EQ(loaded.SaveState(), saved);

    // A save without printers still gives the dialogue printer as the default.
    loaded.LoadState(nlohmann::json::object());
    EXPECT_EQ(loaded.DefaultPrinterName(), "Dialogue");
    EXPECT_NE(loaded.TryGetActor("Dialogue"), nullptr);
}

}  // namespace
}  // namespace orvane
