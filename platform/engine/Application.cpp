/*
 * Keeps the app's state in one AppState that the static functions reach through State(); the data
 * path alone lives in DataFolder. Focus and pause reports update the state and then raise their
 * events, while Quit asks its handlers before it records anything. OpenURL hands an address to the
 * opener once IsOpenableUrl accepts it, and CultureFromEnvironment passes the locale it finds to
 * CultureTag. A static-state reset replaces the whole state, so references to events or strings
 * taken earlier no longer hold.
 */
#include "platform/engine/Application.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "platform/engine/AsciiText.h"
#include "platform/engine/DataFolder.h"
#include "platform/engine/Log.h"
#include "platform/engine/StaticState.h"

namespace orvane {

namespace {

struct AppState {
    Event<bool> focusChanged;
    Event<bool> pauseChanged;
    Event<bool&> wantsToQuit;
    Event<> quitting;
    bool hasFocus = true;
    bool paused = false;
    bool quitRequested = false;
    std::vector<std::string> requestedUrls;
    Application::UrlOpener opener;
    std::string systemLanguage = "English";
    std::string uiCulture = "en-US";
    int screenWidth = 1920;
    int screenHeight = 1080;
};

// A local static, so the state is there on first use, even from another file's static
// initialization.
std::unique_ptr<AppState>& StatePointer() {
    static std::unique_ptr<AppState> state = std::make_unique<AppState>();
    return state;
}

// A new AppState brings back the defaults above, so a field added there needs no reset code of its
// own.
const bool registered = StaticState::OnReset([] { StatePointer() = std::make_unique<AppState>(); });

AppState& State() {
    (void)registered;
    return *StatePointer();
}

}  // namespace

Event<bool>& Application::FocusChanged() { return State().focusChanged; }
Event<bool>& Application::PauseChanged() { return State().pauseChanged; }
Event<bool&>& Application::WantsToQuit() { return State().wantsToQuit; }
Event<>& Application::Quitting() { return State().quitting; }

void Application::RaiseFocusChanged(bool hasFocus) {
    if (State().hasFocus == hasFocus) return;
    // Stored before the event, so a handler that reads HasFocus sees the new value.
    State().hasFocus = hasFocus;
    State().focusChanged.Raise(hasFocus);
}

void Application::RaisePauseChanged(bool paused) {
    if (State().paused == paused) return;
    State().paused = paused;
    State().pauseChanged.Raise(paused);
}

bool Application::HasFocus() { return State().hasFocus; }
bool Application::IsPaused() { return State().paused; }

bool Application::Quit() {
    // An accepted quit is not asked about again, which keeps Quitting to a single raise.
    if (State().quitRequested) return true;
    bool allowed = true;
    // The handlers share this one flag by reference, so the last value written decides. A refusal
    // leaves nothing recorded, and the next Quit asks afresh.
    State().wantsToQuit.Raise(allowed);
    if (!allowed) return false;
    // Set before Quitting is raised: a handler that calls Quit again gets true at once instead of
    // raising the event inside itself.
    State().quitRequested = true;
    State().quitting.Raise();
    return true;
}

bool Application::IsQuitting() { return State().quitRequested; }

// ---- Addresses ----

bool Application::IsOpenableUrl(std::string_view url) {
    auto separator = url.find("://");
    if (separator == std::string_view::npos) return false;
    std::string_view scheme = url.substr(0, separator);
    if (!EqualsIgnoringAsciiCase(scheme, "http") && !EqualsIgnoringAsciiCase(scheme, "https")) return false;
    std::string_view rest = url.substr(separator + 3);
    if (rest.empty() || rest.front() == '/') return false;  // no host
    // Spaces and control characters never belong in an address.
    return std::none_of(url.begin(), url.end(), [](char c) {
        // Where char is signed, bytes from 0x80 up are negative and would pass as control
        // characters without this cast.
        auto code = static_cast<unsigned char>(c);
        return code <= 0x20 || code == 0x7f;
    });
}

void Application::OpenURL(const std::string& url) {
    // Recorded before the check, so RequestedUrls lists refused addresses too.
    State().requestedUrls.push_back(url);
    if (!IsOpenableUrl(url)) {
        Log::Warning("Refused to open an address that is not a plain http or https address.");
        return;
    }
    // Calls a copy, so an opener that sets another one does not destroy itself while running.
    if (auto opener = State().opener) opener(url);
}

const std::vector<std::string>& Application::RequestedUrls() { return State().requestedUrls; }

void Application::SetUrlOpener(UrlOpener opener) { State().opener = std::move(opener); }

// ---- Device ----

std::string Application::PersistentDataPath() { return DataFolder::Path().string(); }
void Application::SetPersistentDataPath(const std::string& path) { DataFolder::SetPath(path); }

const std::string& Application::SystemLanguage() { return State().systemLanguage; }
void Application::SetSystemLanguage(std::string language) { State().systemLanguage = std::move(language); }
const std::string& Application::UiCulture() { return State().uiCulture; }
void Application::SetUiCulture(std::string culture) { State().uiCulture = std::move(culture); }

// Checks and copies one part per round, leaving letter case alone. "ru_RU" gives "ru", then "-",
// then "RU". The first part needs 2 to 8 letters, later ones 1 to 8 letters or digits, so "e"
// fails, and so does "en_" for its empty last part.
std::string Application::CultureTag(std::string_view text) {
    auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    std::string tag;
    bool language = true;  // the first part is letters only; the region or script may hold digits
    while (true) {
        // Without a further separator, find_first_of gives npos, which min turns into the end of
        // the text.
        const auto end = std::min(text.find_first_of("-_"), text.size());
        const auto part = text.substr(0, end);
        auto allowed = [&](char c) { return isLetter(c) || (!language && isDigit(c)); };
        const bool valid = part.size() >= (language ? 2u : 1u) && part.size() <= 8 &&
                           std::all_of(part.begin(), part.end(), allowed);
        if (!valid) return {};
        tag += part;
        if (end == text.size()) return tag;
        tag += '-';
        text.remove_prefix(end + 1);
        language = false;
    }
}

std::string Application::CultureFromEnvironment(const EnvironmentLookup& lookup) {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = lookup(name);
        if (!value || !*value) continue;
        std::string_view locale(value);
        locale = locale.substr(0, locale.find(':'));  // LANGUAGE is a list, best first
        locale = locale.substr(0, locale.find_first_of(".@"));  // the codeset and modifier say nothing of the language
        // Compared after the codeset is cut, so "C.UTF-8" counts as "C". The first variable that
        // is set decides: neither this case nor a malformed locale falls through to the next name.
        if (locale == "C" || locale == "POSIX") return {};
        return CultureTag(locale);
    }
    return {};
}

int Application::ScreenWidth() { return State().screenWidth; }
int Application::ScreenHeight() { return State().screenHeight; }

void Application::SetScreenSize(int width, int height) {
    // A negative size is stored as 0: -5 by 600 becomes 0 by 600.
    State().screenWidth = std::max(0, width);
    State().screenHeight = std::max(0, height);
}

}  // namespace orvane
