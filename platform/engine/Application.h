#pragma once
// The app as the game sees it: focus, pause and quit (raised by the driver), opening addresses,
// the persistent data folder, the system language and UI culture, and the screen size. All of
// it is injectable and reset between tests.
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/tasks/Event.h"

namespace orvane {

class Application {
public:
    using UrlOpener = std::function<void(const std::string& url)>;

    static Event<bool>& FocusChanged();  // true: focus gained
    static Event<bool>& PauseChanged();  // true: paused
    // Raised by Quit(); a handler sets the flag to false to keep the app running.
    static Event<bool&>& WantsToQuit();
    // Raised once, when the app is about to exit: the moment to save what must be saved.
    static Event<>& Quitting();

    // The driver reports changes; repeating the current state raises nothing.
    static void RaiseFocusChanged(bool hasFocus);
    static void RaisePauseChanged(bool paused);
    static bool HasFocus();
    static bool IsPaused();

    // Asks to quit. Unless a WantsToQuit handler objects, records it and raises Quitting; the
    // driver exits when IsQuitting() is true. Answers IsQuitting().
    static bool Quit();
    static bool IsQuitting();

    // Every address asked for is recorded; only well-formed http and https addresses are
    // handed to the opener. The opener does nothing until the app sets one.
    static void OpenURL(const std::string& url);
    static const std::vector<std::string>& RequestedUrls();
    static bool IsOpenableUrl(std::string_view url);
    static void SetUrlOpener(UrlOpener opener);

    // Where saves and the app's files live: the data folder (DataFolder).
    static std::string PersistentDataPath();
    static void SetPersistentDataPath(const std::string& path);

    // The device's language ("English", "Russian") and UI culture ("en-US", "ru-RU").
    static const std::string& SystemLanguage();
    static void SetSystemLanguage(std::string language);
    static const std::string& UiCulture();
    static void SetUiCulture(std::string culture);

    using EnvironmentLookup = std::function<const char*(const char*)>;
    // The culture the desktop asks for: the first of LANGUAGE, LC_ALL, LC_MESSAGES and LANG that
    // is set and not empty, as a tag ("ru_RU.UTF-8" gives "ru-RU", the list "ru:en" gives "ru").
    // Empty when it asks for none ("C", "POSIX", nothing set) or is no language at all.
    static std::string CultureFromEnvironment(const EnvironmentLookup& lookup = std::getenv);
    // "ru", "ru-RU" or "ru_RU" as a tag with hyphens; empty for anything else.
    static std::string CultureTag(std::string_view text);

    static int ScreenWidth();
    static int ScreenHeight();
    static void SetScreenSize(int width, int height);
};

}  // namespace orvane
