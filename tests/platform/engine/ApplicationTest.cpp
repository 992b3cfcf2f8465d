/*
 * Drives the static Application facade, whose callbacks, recorded requests and device values are
 * process-wide state and not members of an object. Each test installs a callback, subscribes to an
 * event or sets values, then makes calls on the facade and compares what came out. Starting values
 * such as English, focused and not paused are asserted without being set first, so the tests
 * depend on that state being at its defaults when they begin. The device test gets back to those
 * defaults through StaticState::ResetAll.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/DataFolder.h"
#include "platform/engine/Log.h"
#include "platform/engine/StaticState.h"

namespace orvane {
namespace {

TEST(ApplicationTest, OnlyPlainHttpAndHttpsAddressesReachTheOpener) {
    std::vector<std::string> opened;
    // The opener refers to a vector local to this test, so it is usable only while the test body
    // runs.
    Application::SetUrlOpener([&](const std::string& url) { opened.push_back(url); });
    struct Case {
        std::string url;
        bool handedOn;
    };
    const std::vector<Case> cases = {
        {"https://example.com/community?ref=app", true},
        {"http://example.com", true},
        {"HTTPS://Example.com/Path", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"; rm -rf ~", false},
        {"https://example.com/; rm -rf ~", false},  // spaces never belong in an address
        {"https://example.com/\nsecond line", false},
        {"ftp://example.com", false},
        {"https://", false},
        {"https:///path-without-host", false},
        {"mailto:someone@example.com", false},
        {"", false},
        {"-https://example.com", false},
    };
    ScopedLogCapture capture;
    std::vector<std::string> asked;
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // The predicate and the action are checked on the same address, so the two cannot come to
        // disagree about what may be opened.
        EXPECT_EQ(Application::IsOpenableUrl(c.url), c.handedOn);
        Application::OpenURL(c.url);
        // Refused addresses are recorded as requests too, which is why this list grows for every
        // case and the expected one does not.
        asked.push_back(c.url);
        if (c.handedOn) expected.push_back(c.url);
    }
    EXPECT_EQ(opened, expected);
    EXPECT_EQ(Application::RequestedUrls(), asked);
    // One warning for each refusal: 14 cases less the 3 handed on leaves 11.
    EXPECT_EQ(capture->Count(LogLevel::Warning), cases.size() - expected.size());
    EXPECT_TRUE(capture->Contains(LogLevel::Warning, "Refused to open an address that is not a plain http or https address."));
}

TEST(ApplicationTest, WithoutAnOpenerNothingIsOpenedButTheRequestIsRecorded) {
    Application::OpenURL("https://example.com");
    // The list holds exactly one entry, so requests made by an earlier test must not carry over
    // into this one.
    EXPECT_EQ(Application::RequestedUrls(), std::vector<std::string>{"https://example.com"});
}

TEST(ApplicationTest, FocusAndPauseChangesAreRaisedOncePerChange) {
    std::vector<std::string> events;
    auto focus = Application::FocusChanged().Subscribe([&](bool has) { events.push_back(has ? "focus" : "blur"); });
    auto pause = Application::PauseChanged().Subscribe([&](bool paused) { events.push_back(paused ? "pause" : "resume"); });
    EXPECT_TRUE(Application::HasFocus());
    EXPECT_FALSE(Application::IsPaused());

    Application::RaiseFocusChanged(false);
    // Repeats the state already reached, so it raises nothing: five calls give four events.
    Application::RaiseFocusChanged(false);
    Application::RaisePauseChanged(true);
    Application::RaisePauseChanged(false);
    Application::RaiseFocusChanged(true);
    EXPECT_EQ(events, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
    EXPECT_TRUE(Application::HasFocus());
}

TEST(ApplicationTest, QuitAsksFirstAndRaisesQuittingOnce) {
    bool keepRunning = true;
    int quitting = 0;
    // The handler can only veto. It writes false to refuse and otherwise leaves the flag as it
    // came, which lets Quit go ahead.
    auto ask = Application::WantsToQuit().Subscribe([&](bool& allow) {
        if (keepRunning) allow = false;
    });
    auto quit = Application::Quitting().Subscribe([&] { ++quitting; });

    EXPECT_FALSE(Application::Quit());
    // A refused quit must leave no trace, or the later attempt could not raise Quitting for the
    // first time.
    EXPECT_FALSE(Application::IsQuitting());
    EXPECT_EQ(quitting, 0);

    keepRunning = false;
    EXPECT_TRUE(Application::Quit());
    // Asking again once quitting still answers true, but the counter below stays at 1.
    EXPECT_TRUE(Application::Quit());
    EXPECT_TRUE(Application::IsQuitting());
    EXPECT_EQ(quitting, 1);
}

TEST(ApplicationTest, DeviceValuesAreInjectableAndResetBetweenTests) {
    EXPECT_EQ(Application::SystemLanguage(), "English");
    EXPECT_EQ(Application::UiCulture(), "en-US");
    Application::SetSystemLanguage("Russian");
    Application::SetUiCulture("ru-RU");
    Application::SetScreenSize(1080, 1920);
    Application::SetPersistentDataPath("/tmp/orvane-application-test");
    // Focus is changed as well, so that the reset has something to restore.
    Application::RaiseFocusChanged(false);
    EXPECT_EQ(Application::SystemLanguage(), "Russian");
    EXPECT_EQ(Application::UiCulture(), "ru-RU");
    EXPECT_EQ(Application::ScreenWidth(), 1080);
    EXPECT_EQ(Application::ScreenHeight(), 1920);
    EXPECT_EQ(Application::PersistentDataPath(), "/tmp/orvane-application-test");

    StaticState::ResetAll();
    EXPECT_EQ(Application::SystemLanguage(), "English");
    EXPECT_EQ(Application::UiCulture(), "en-US");
    EXPECT_EQ(Application::ScreenWidth(), 1920);
    // The default follows the data folder and is no fixed string, so it is compared with
    // DataFolder.
    EXPECT_EQ(Application::PersistentDataPath(), DataFolder::Path().string());
    EXPECT_NE(Application::PersistentDataPath(), "/tmp/orvane-application-test");
    EXPECT_TRUE(Application::HasFocus());
}

// The cases fix the order of precedence as LANGUAGE, LC_ALL, LC_MESSAGES, LANG. From the deciding
// value, the first entry of a colon list counts, anything from a dot or an at sign on is dropped,
// and underscores become hyphens: ru_RU.UTF-8 gives ru-RU. C, POSIX and text that is not shaped
// like a locale give an empty culture.
TEST(ApplicationTest, TheDesktopsLanguageComesFromTheLocaleVariables) {
    struct Case {
        std::map<std::string, std::string> environment;
        std::string culture;
    };
    const std::vector<Case> cases = {
        {{{"LANG", "ru_RU.UTF-8"}}, "ru-RU"},
        {{{"LANG", "de_DE@euro"}}, "de-DE"},
        {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "ru_RU.UTF-8"}}, "ru-RU"},
        {{{"LC_MESSAGES", "ru_RU.UTF-8"}, {"LC_ALL", "fr_FR.UTF-8"}}, "fr-FR"},
        {{{"LC_ALL", "fr_FR.UTF-8"}, {"LANGUAGE", "ru:en_US"}}, "ru"},
        {{{"LANGUAGE", ""}, {"LC_ALL", ""}, {"LANG", "ru_RU.UTF-8"}}, "ru-RU"},  // empty means unset
        {{{"LANG", "C.UTF-8"}}, ""},
        {{{"LC_ALL", "POSIX"}, {"LANG", "ru_RU.UTF-8"}}, ""},  // the first set one decides
        {{{"LANG", "zh_Hant_TW"}}, "zh-Hant-TW"},
        {{{"LANG", "es_419"}}, "es-419"},
        {{{"LANG", "/etc/locale"}}, ""},
        {{}, ""},
    };
    for (const auto& c : cases) {
        // Answers as getenv does: null for an unset variable, an empty string for one set to
        // nothing. The pointer stays valid because it points into the case's own map.
        auto lookup = [&](const char* name) -> const char* {
            auto it = c.environment.find(name);
            return it == c.environment.end() ? nullptr : it->second.c_str();
        };
        std::string described;
        for (const auto& [name, value] : c.environment) described += name + "=" + value + " ";
        EXPECT_EQ(Application::CultureFromEnvironment(lookup), c.culture) << described;
    }
}

}  // namespace
}  // namespace orvane
