// A game saved while a choice menu waits resumes at the menu, with the same choices on offer.
#include <gtest/gtest.h>

#include "platform/vn/EngineTestFixture.h"
#include "platform/vn/Engine.h"
#include "platform/vn/EngineServices.h"
#include "platform/vn/ScriptPlayer.h"
#include "platform/vn/ScriptVariables.h"
#include "platform/vn/StateManager.h"
#include "platform/vn/actors/ChoiceHandlerManager.h"
#include "platform/vn/actors/TextPrinterManager.h"

namespace orvane {
namespace {

// Builds a complete engine around one short script. Its menu has three choice commands, of which
// the last has a false condition and must not show up. The services are registered and initialized
// before the subscription, which needs the text printers to exist.
class ChoiceSaveTest : public testing::EngineFixture {
protected:
    ChoiceSaveTest() {
        content = data.Path() / "content";
        WriteFile(content / "scripts/Menu.script",
                  "Before the menu.\n"
                  "@choice \"Left\" goto:.left set:\"went = 1\"\n"
                  "@choice \"Right\" goto:.right set:\"went = 2\"\n"
                  "@choice \"Never\" if:false\n"
                  "# left\n"
                  "Went left.\n"
                  "@stop\n"
                  "# right\n"
                  "Went right.\n");
        RegisterEngineServices(content);
        Run(Engine::InitializeAsync());
        subscription = Engine::GetService<TextPrinterManager>().LinePrinted().Subscribe(
            [this](const TextPrinterActor&, const std::string& text) { printed.push_back(text); });
    }

    // Asks for the handler on every call, so it still reads the right one after a load.
    std::vector<std::string> Summaries() {
        std::vector<std::string> summaries;
        for (const auto& choice : Engine::GetService<ChoiceHandlerManager>().DefaultHandler().GetChoices()) {
            summaries.push_back(choice.summary);
        }
        return summaries;
    }

    std::filesystem::path content;
    std::vector<std::string> printed;
    // Declared after the list it writes to, so it is destroyed first and no late line lands in a
    // dead vector.
    Subscription subscription;
};

TEST_F(ChoiceSaveTest, ASaveTakenAtTheMenuResumesThere) {
    auto& player = Engine::GetService<ScriptPlayer>();
    auto& state = Engine::GetService<StateManager>();
    // A load replaces the handlers, so each step asks for the current one.
    auto handler = [] { return &Engine::GetService<ChoiceHandlerManager>().DefaultHandler(); };
    Run(player.PreloadAndPlayAsync("Menu"));
    // Gives the first line time to appear in full, so that Continue moves past it to the menu.
    loop.Advance(120);
    player.Continue();
    loop.Advance(5);
    ASSERT_EQ(Summaries(), (std::vector<std::string>{"Left", "Right"}));

    EXPECT_TRUE(Run(state.SaveGameAsync("AtMenu")));
    // Plays on after the save, so that the load has something to undo: a printed line and the
    // variable "went".
    handler()->HandleChoice(handler()->GetChoices()[0].id);
    loop.Advance(120);
    EXPECT_EQ(printed.back(), "Went left.");
    EXPECT_EQ(Engine::GetService<ScriptVariables>().GetInt("went"), 1);

    Run(state.LoadGameAsync("AtMenu"));
    loop.Advance(5);
    EXPECT_EQ(Summaries(), (std::vector<std::string>{"Left", "Right"}));  // offered once, not twice
    // The variable was set after the save, so the load must remove it, not merely keep or zero it.
    EXPECT_FALSE(Engine::GetService<ScriptVariables>().Exists("went"));
    // Takes the other branch this time. It shows that a restored choice still carries its jump and
    // its script, and that the earlier pick left nothing behind. The list of printed lines isn't
    // cleared, so only its last entry is looked at.
    handler()->HandleChoice(handler()->GetChoices()[1].id);
    loop.Advance(120);
    EXPECT_EQ(printed.back(), "Went right.");
    EXPECT_EQ(Engine::GetService<ScriptVariables>().GetInt("went"), 2);
}

}  // namespace
}  // namespace orvane
