/*
 * Tests the generic window at two levels: the view alone, fed with content objects directly, and
 * the manager that loads content by name and locale and shows it in the registered view. The view
 * fills its widgets and raises CancelEvent but does not hide itself. The manager subscribes to
 * that event, waits for a click or a cancellation, then hides the window and drops its handler.
 * Most manager tests therefore check the task, the visibility and the subscribers together.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "DialogTestFixture.h"
#include "core/GenericWindowInfo.h"
#include "core/GenericWindowUI.h"
#include "core/GenericWindowsManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/tasks/CancellationToken.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace orvane::dialogtest {

namespace {

// Builds shared, read-only content, the form in which ShowInfo takes it; links stay off unless a
// test asks for them.
std::shared_ptr<const GenericWindowInfo> Info(std::string header, std::string text, std::string sprite,
                                              bool links = false) {
    return std::make_shared<const GenericWindowInfo>(std::move(header), std::move(text), std::move(sprite), links);
}

// The window on its own, as a view.
class GenericWindowUITest : public ::testing::Test {
protected:
    Label& Header() { return *window.Root().Find<Label>("Header"); }
    Label& Body() { return *window.Root().Find<Label>("Text"); }
    Image& Picture() { return *window.Root().Find<Image>("Image"); }
    Widget& Links() { return *window.Root().Find("ButtonsLinks"); }

    // One link entry is configured, and its first field, "Site", is also the name under which the
    // test finds the button below ButtonsLinks.
    GenericWindowUI window{"GenericWindowUI", {{"Site", "Our site", "https://orvane.example/"}}};
};

// Visibility of the picture is carried by alpha alone: 1 with a sprite, 0 without. The other color
// channels and the last sprite path stay untouched.
TEST_F(GenericWindowUITest, APictureReplacesTheBodyAndATextWindowHidesThePictureItKeeps) {
    // Starts from alpha 0 and uneven channels, so the test sees both that alpha is raised to 1 and
    // that red, green and blue are kept.
    Picture().SetColor({0.2f, 0.4f, 0.6f, 0});

    // A sprite path wins over the text, so the body ends up empty although text was given.
    window.ShowInfo(Info("Map", "never shown", "Sprites/Map"));
    EXPECT_TRUE(window.IsVisible());
    EXPECT_EQ(Header().Text(), "Map");
    EXPECT_EQ(Body().Text(), "");
    EXPECT_EQ(Picture().SpritePath(), "Sprites/Map");
    EXPECT_EQ(Picture().GetColor(), (Color{0.2f, 0.4f, 0.6f, 1}));

    // An empty sprite path selects the text form, and the body left empty by the picture must be
    // filled again.
    window.ShowInfo(Info("Rules", "Read carefully.", ""));
    EXPECT_EQ(Header().Text(), "Rules");
    EXPECT_EQ(Body().Text(), "Read carefully.");
    EXPECT_EQ(Picture().SpritePath(), "Sprites/Map");
    EXPECT_EQ(Picture().GetColor(), (Color{0.2f, 0.4f, 0.6f, 0}));
    EXPECT_EQ(window.Info()->Header(), "Rules");
}

TEST_F(GenericWindowUITest, TheLinkButtonsShowOnlyWhenTheContentAsksForThem) {
    window.ShowInfo(Info("Links", "", "", true));
    EXPECT_TRUE(Links().IsActiveSelf());
    EXPECT_TRUE(window.Root().Find<Button>("ButtonsLinks/Site")->Click());
    EXPECT_EQ(Application::RequestedUrls(), std::vector<std::string>{"https://orvane.example/"});

    window.ShowInfo(Info("No links", "", "", false));
    EXPECT_FALSE(Links().IsActiveSelf());
    // With the parent inactive the button refuses the click, so the list of requested addresses
    // still has the single entry from before.
    EXPECT_FALSE(window.Root().Find<Button>("ButtonsLinks/Site")->Click());
    EXPECT_EQ(Application::RequestedUrls().size(), 1u);
}

TEST_F(GenericWindowUITest, MissingContentIsRefusedAndTheWindowStaysAsItWas) {
    // EXPECT_THROW checks only the type, so the inner catch compares the message and then rethrows
    // for the outer check.
    EXPECT_THROW(
        {
            try {
                window.ShowInfo(nullptr);
            } catch (const std::runtime_error& error) {
                EXPECT_STREQ(error.what(), "Window info is null!");
                throw;
            }
        },
        std::runtime_error);
    EXPECT_FALSE(window.IsVisible());
    EXPECT_EQ(window.Info(), nullptr);
}

TEST_F(GenericWindowUITest, TheCancelButtonRaisesCancelEventAndLeavesHidingToTheCaller) {
    window.ShowInfo(Info("Hi", "there", ""));
    int cancels = 0;
    auto subscription = window.CancelEvent().Subscribe([&] { ++cancels; });
    EXPECT_TRUE(window.Root().Find<Button>("Cancel")->Click());
    EXPECT_EQ(cancels, 1);
    // The view stays open after the click because hiding belongs to whoever awaits the event,
    // which in the manager is ShowInfo.
    EXPECT_TRUE(window.IsVisible());
}

// The service with a window registered, over the test's own content.
class GenericWindowsManagerTest : public DialogFixture {
protected:
    // Welcome exists in both locales, Plain only as the source asset, and the last two fail in
    // different ways: one is not JSON, the other has a number where the header text belongs.
    GenericWindowsManagerTest() {
        Write("GenericWindows/Welcome.json", R"({"Header": "Добро пожаловать", "Text": "Привет"})");
        Write("GenericWindows/Welcome.en.json", R"({"Header": "Welcome", "Text": "Hello", "EnableButtonsLink": true})");
        Write("GenericWindows/Plain.json", R"({"Header": "Только по-русски"})");
        Write("GenericWindows/Broken.json", "{ not json");
        Write("GenericWindows/WrongShape.json", R"({"Header": 5})");
    }

    // The window is registered before the engine starts; a test that wants the manager without a
    // window calls StartEngine directly instead.
    void Start() {
        UIManager::AddUI<GenericWindowUI>("GenericWindowUI");
        StartEngine();
    }
    GenericWindowsManager& Manager() { return Engine::GetService<GenericWindowsManager>(); }
    GenericWindowUI& Window() { return *Ui().GetUI<GenericWindowUI>(); }
    std::shared_ptr<const GenericWindowInfo> GetInfo(const std::string& name) { return Run(Manager().GetInfo(name)); }
};

struct InfoCase {
    std::string name;
    std::string locale;
    std::string window;
    std::optional<std::string> header;  // nothing: no content
    std::string error;                  // part of the error line, when one is expected
};

// Absent content gives a null result and no error line, while a path outside the folder or
// unreadable content gives null and an error. ShowInfo turns such a null into an exception later.
TEST_F(GenericWindowsManagerTest, GetInfoLoadsTheLocalesVariantOrFallsBackToTheSourceAsset) {
    Start();
    const std::vector<InfoCase> cases = {
        {"the selected locale's variant", "en", "Welcome", "Welcome", ""},
        {"the source asset when the locale has none", "en", "Plain", "Только по-русски", ""},
        {"the source asset in the source locale", "ru", "Welcome", "Добро пожаловать", ""},
        {"no such window", "en", "Nope", std::nullopt, ""},
        {"no name", "en", "", std::nullopt, ""},
        {"a name that leaves the folder", "en", "../config/GenericWindowsConfiguration", std::nullopt,
         "leaves the content folder"},
        {"content that is not JSON", "en", "Broken", std::nullopt, "is not valid JSON"},
        {"content of the wrong shape", "en", "WrongShape", std::nullopt, "Failed to load resource GenericWindows/WrongShape"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SelectLocale(c.locale);
        // Created anew for each case, so the count of zero errors is not spoiled by lines from an
        // earlier one.
        ScopedLogCapture capture;
        auto info = GetInfo(c.window);
        // Stops the test on a mismatch, since the header is read from both sides just below.
        ASSERT_EQ(info != nullptr, c.header.has_value());
        if (info) {
            EXPECT_EQ(info->Header(), *c.header);
        }
        if (c.error.empty()) {
            EXPECT_EQ(capture->Count(LogLevel::Error), 0u);
        } else {
            EXPECT_TRUE(capture->ContainsSubstring(LogLevel::Error, c.error));
        }
    }
}

TEST_F(GenericWindowsManagerTest, LoadedContentsAreKeptPerLocaleUntilTheServiceIsDestroyed) {
    Start();
    auto english = GetInfo("Welcome");
    // Compares pointers, not text, so a second load with equal content would fail here.
    EXPECT_EQ(GetInfo("Welcome"), english);  // the same content, not a second load
    EXPECT_TRUE(english->EnableButtonsLink());
    SelectLocale("ru");
    auto russian = GetInfo("Welcome");
    EXPECT_NE(russian, english);
    // Both locales stay loaded side by side: one window name with two locales counts as two.
    EXPECT_EQ(Manager().LoadedCount(), 2u);

    Manager().DestroyService();
    EXPECT_EQ(Manager().LoadedCount(), 0u);
    EXPECT_EQ(english->Header(), "Welcome");  // a holder keeps its own copy alive
    // After destruction the manager refuses to load instead of quietly filling its store again.
    EXPECT_THROW(Run(Manager().GetInfo("Welcome")), std::runtime_error);
}

TEST_F(GenericWindowsManagerTest, ShowInfoWaitsUntilThePlayerClosesTheWindow) {
    Start();
    auto showing = Manager().ShowInfo("Welcome");
    loop.Advance(30);
    // The task remains open for as long as nobody clicks, which is what lets a script wait on it.
    EXPECT_FALSE(showing.IsCompleted());
    EXPECT_TRUE(Window().IsVisible());
    EXPECT_EQ(Manager().UI(), &Window());
    EXPECT_EQ(Window().Root().Find<Label>("Header")->Text(), "Welcome");
    EXPECT_TRUE(Window().Root().Find("ButtonsLinks")->IsActiveSelf());

    EXPECT_TRUE(Ui().ClickWidget("GenericWindowUI", "Cancel").clicked);
    // The click only raises the event; the waiting task takes it up in the next frame, hides the
    // window and completes.
    loop.Advance();
    EXPECT_TRUE(showing.IsCompletedSuccessfully());
    EXPECT_FALSE(Window().IsVisible());
    EXPECT_FALSE(Window().CancelEvent().HasSubscribers());
}

TEST_F(GenericWindowsManagerTest, MissingContentFailsTheShowAndLeavesNoHandlerBehind) {
    Start();
    auto showing = Manager().ShowInfo("Nope");
    // Already faulted without a frame having passed, so the failure comes before any waiting
    // starts.
    ASSERT_TRUE(showing.IsFaulted());
    EXPECT_THROW(
        {
            try {
                showing.Result();
            } catch (const std::runtime_error& error) {
                EXPECT_STREQ(error.what(), "Window info is null!");
                throw;
            }
        },
        std::runtime_error);
    EXPECT_FALSE(Window().IsVisible());
    EXPECT_FALSE(Window().CancelEvent().HasSubscribers());

    // The next window is closed by one click of its own, not confused by a leftover.
    auto next = Manager().ShowInfo("Welcome");
    // Exactly one handler: a leftover from the failed show would make it two.
    EXPECT_EQ(Window().CancelEvent().SubscriberCount(), 1u);
    EXPECT_TRUE(Ui().ClickWidget("GenericWindowUI", "Cancel").clicked);
    loop.Advance();
    EXPECT_TRUE(next.IsCompletedSuccessfully());
}

TEST_F(GenericWindowsManagerTest, ACancelledWaitHidesTheWindowAndUnsubscribes) {
    Start();
    CancellationSource cancel;
    auto showing = Manager().ShowInfo("Welcome", cancel.Token());
    // Lets the wait get under way first, so the cancellation hits an open window and not a show
    // that has yet to begin.
    loop.Advance();
    cancel.Cancel();
    loop.Advance();
    // The task ends as canceled, not as completed or faulted, and the cleanup is the same as after
    // a click.
    EXPECT_TRUE(showing.IsCanceled());
    EXPECT_FALSE(Window().IsVisible());
    EXPECT_FALSE(Window().CancelEvent().HasSubscribers());
}

// A missing window counts as a finished show with an error in the log, unlike missing content,
// which faults the task. A caller waiting on it is therefore not held up.
TEST_F(GenericWindowsManagerTest, WithoutAWindowRegisteredTheShowIsLoggedAndEnds) {
    StartEngine();
    ScopedLogCapture capture;
    auto showing = Manager().ShowInfo("Welcome");
    EXPECT_TRUE(showing.IsCompletedSuccessfully());
    EXPECT_TRUE(capture->Contains(LogLevel::Error, "Failed to get UI orvane::GenericWindowUI"));
}

}  // namespace

}  // namespace orvane::dialogtest
