/*
 * Plays small scripts containing the window command and checks when the script goes on, with a
 * variable set on the following line as the marker. The command's window content is loaded before
 * play when its name is a literal, then shown, and the script waits until the player clicks Cancel
 * or the script is stopped. The tests advance the frame loop by hand, because the click is taken
 * up by the waiting script in a later frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DialogTestFixture.h"
#include "core/CoreCommands.h"
#include "core/GenericWindowUI.h"
#include "core/GenericWindowsManager.h"
#include "platform/engine/Log.h"
#include "platform/ui/Label.h"

namespace orvane::dialogtest {

namespace {

class WindowCommandTest : public DialogFixture {
protected:
    WindowCommandTest() {
        RegisterCoreCommands();
        // The two variants have different headers, so the text in the window tells which one was
        // loaded.
        Write("GenericWindows/Welcome.json", R"({"Header": "Добро пожаловать"})");
        Write("GenericWindows/Welcome.en.json", R"({"Header": "Welcome"})");
        UIManager::AddUI<GenericWindowUI>("GenericWindowUI");
    }

    // Returns while the script may still be waiting at a window, since it awaits the start of play
    // and not its end.
    void Play(const std::string& name, const std::string& script) {
        WriteScript(name, script);
        Run(Player().PreloadAndPlayAsync(name));
    }
    bool Flag(const std::string& name) { return Engine::GetService<ScriptVariables>().GetBool(name); }
    bool Close() { return Ui().ClickWidget("GenericWindowUI", "Cancel").clicked; }

    ScriptPlayer& Player() { return Engine::GetService<ScriptPlayer>(); }
    GenericWindowUI& Window() { return *Ui().GetUI<GenericWindowUI>(); }
    GenericWindowsManager& Manager() { return Engine::GetService<GenericWindowsManager>(); }
};

TEST_F(WindowCommandTest, TheScriptWaitsUntilThePlayerClosesTheWindow) {
    StartEngine();
    Play("Intro", "@window Welcome\n@set after = true\n");
    // Many frames pass without a click, so a wait that ended by itself would be caught.
    loop.Advance(120);
    EXPECT_TRUE(Player().IsPlaying());
    EXPECT_FALSE(Flag("after"));
    EXPECT_TRUE(Window().IsVisible());
    EXPECT_EQ(Window().Root().Find<Label>("Header")->Text(), "Welcome");

    EXPECT_TRUE(Close());
    loop.Advance(2);
    EXPECT_TRUE(Flag("after"));
    EXPECT_FALSE(Window().IsVisible());
    EXPECT_FALSE(Player().IsPlaying());
}

// One click must end one showing. If the first click were remembered, the second window would
// close unseen and "second" would be set too early.
TEST_F(WindowCommandTest, ShowingTheSameWindowTwiceWaitsForThePlayerTwice) {
    StartEngine();
    Play("Twice", "@window Welcome\n@set first = true\n@window Welcome\n@set second = true\n");
    EXPECT_TRUE(Close());
    loop.Advance(2);
    EXPECT_TRUE(Flag("first"));
    EXPECT_FALSE(Flag("second"));
    EXPECT_TRUE(Window().IsVisible());  // the second showing is open and waits

    loop.Advance(60);
    EXPECT_FALSE(Flag("second"));
    EXPECT_TRUE(Close());
    loop.Advance(2);
    EXPECT_TRUE(Flag("second"));
    EXPECT_FALSE(Window().IsVisible());
}

struct PassThroughCase {
    std::string name;
    std::string script;
};

TEST_F(WindowCommandTest, WithoutALiteralNameTheScriptGoesOnAtOnce) {
    StartEngine();
    const std::vector<PassThroughCase> cases = {
        {"NoName", "@window\n@set after = true\n"},
        {"Expression", "@set windowName = \"Welcome\"\n@window {windowName}\n@set after = true\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Variables outlive a script, so the marker is reset or the second case would pass on the
        // first one's result.
        Engine::GetService<ScriptVariables>().Set("after", ScriptValue(false));
        Play(c.name, c.script);
        loop.Advance(2);
        EXPECT_TRUE(Flag("after"));
        EXPECT_FALSE(Window().IsVisible());
        EXPECT_EQ(Manager().LoadedCount(), 0u);  // nothing was preloaded either
    }
}

TEST_F(WindowCommandTest, AMissingWindowIsReportedAndTheScriptGoesOn) {
    StartEngine();
    ScopedLogCapture capture;
    Play("Missing", "@window Nope\n@set after = true\n");
    loop.Advance(2);
    EXPECT_TRUE(capture->Contains(LogLevel::Error, "Missing:1: Window info is null!"));
    EXPECT_TRUE(Flag("after"));
    EXPECT_FALSE(Window().IsVisible());
    EXPECT_FALSE(Window().CancelEvent().HasSubscribers());
}

TEST_F(WindowCommandTest, ALiteralNameIsLoadedBeforePlay) {
    StartEngine();
    // The condition keeps the command from running, so the one loaded window can only come from
    // preloading.
    Play("Preload", "@window Welcome if:false\n@set after = true\n");
    loop.Advance(2);
    EXPECT_EQ(Manager().LoadedCount(), 1u);
    EXPECT_TRUE(Flag("after"));
    EXPECT_FALSE(Window().IsVisible());
}

TEST_F(WindowCommandTest, WithoutTheWindowServiceTheCommandFails) {
    // Passing false starts the engine without the window service, so the command's lookup fails
    // and is logged while the script carries on.
    StartEngine(false);
    ScopedLogCapture capture;
    Play("NoService", "@window Welcome\n@set after = true\n");
    loop.Advance(2);
    EXPECT_TRUE(capture->Contains(LogLevel::Error, "NoService:1: Failed to get service orvane::GenericWindowsManager"));
    EXPECT_TRUE(Flag("after"));
}

TEST_F(WindowCommandTest, StoppingTheScriptClosesTheWindow) {
    StartEngine();
    Play("Stopped", "@window Welcome\n@set after = true\n");
    EXPECT_TRUE(Window().IsVisible());
    Player().Stop();
    loop.Advance(2);
    EXPECT_FALSE(Window().IsVisible());
    // A handler left on the window would react to the Cancel click of a later showing.
    EXPECT_FALSE(Window().CancelEvent().HasSubscribers());
    EXPECT_FALSE(Flag("after"));
}

}  // namespace

}  // namespace orvane::dialogtest
