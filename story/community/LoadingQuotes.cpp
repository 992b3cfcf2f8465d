/*
 * Shows a random quote while the engine starts, then renews the cached quotes for a later launch.
 * Boot makes a persistent object whose Update polls until the engine is initializing; then Attach
 * builds the label once from Locale, Pick and LabelText, and the component switches itself off.
 * RefreshAndGoAsync then downloads the file and destroys the object, and the label it owns goes
 * with it. The downloader and the last shown text live in a shared state outside the component, so
 * SetDownloader has to come before that moment for a refresh to happen.
 */
#include "story/community/LoadingQuotes.h"

#include <cctype>
#include <fstream>
#include <regex>
#include <sstream>

#include "platform/engine/AsciiText.h"
#include "platform/engine/AtomicFile.h"
#include "platform/engine/Application.h"
#include "platform/engine/DataFolder.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Resources.h"
#include "platform/engine/StaticState.h"
#include "platform/engine/TimeFormat.h"
#include "platform/engine/WallClock.h"
#include "platform/engine/WebRequest.h"
#include "platform/engine/World.h"
#include "platform/ui/RichText.h"
#include "platform/vn/Engine.h"
#include "story/community/CommunityConfiguration.h"

namespace orvane {

namespace {
struct Shared {
    LoadingQuotes::Downloader downloader;
    std::string lastShown;
};
Shared& State() {
    static Shared state;
    return state;
}
const bool registered = StaticState::OnReset([] { State() = {}; });

// None for a missing path, a folder or a file that can't be opened; the error_code overload keeps
// the check from throwing. An empty file gives an empty string, which Parse turns into no quotes.
// Binary mode leaves CR bytes for Parse to drop.
std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

// Maps a language's English name to a locale key, such as "German" to "de"; a name outside the
// table, such as "Italian", gives "en".
std::string LanguageLocale(const std::string& language) {
    static const std::pair<const char*, const char*> known[] = {{"French", "fr"},  {"German", "de"},  {"Portuguese", "pt"},
                                                                {"Russian", "ru"}, {"Spanish", "es"}, {"Ukrainian", "uk"}};
    for (auto [name, code] : known) {
        if (language == name) return code;
    }
    return "en";
}
}  // namespace

GameObject& LoadingQuotes::Boot(World& world) {
    (void)registered;
    auto& object = world.CreateObject(kObjectName);
    world.DontDestroyOnLoad(object);
    auto& quotes = object.AddComponent<LoadingQuotes>();
    // The limit counts from Boot, so if the engine hasn't begun to initialize within 30 seconds,
    // Update removes the object without a quote.
    quotes.until_ = Time::RealtimeSinceStartup() + kGiveUpSeconds;
    return object;
}

void LoadingQuotes::SetDownloader(Downloader downloader) { State().downloader = std::move(downloader); }

Task<std::optional<std::string>> LoadingQuotes::DownloadAsync(std::string url, double timeoutSeconds) {
    WebResponse response = co_await WebRequest::GetAsync(url, timeoutSeconds);
    if (!response.Succeeded()) {
        Log::Warning("[LoadingQuotes] The quotes were not downloaded from " + url + ": " +
                     (response.error.empty() ? "status " + std::to_string(response.status) : response.error));
        co_return std::nullopt;
    }
    co_return std::move(response.body);
}

const std::string& LoadingQuotes::LastShownText() { return State().lastShown; }

std::filesystem::path LoadingQuotes::CachePath() { return DataFolder::Path() / kCacheFileName; }

LoadingQuotes::QuotesMap LoadingQuotes::Parse(std::string_view text) {
    QuotesMap quotes;
    size_t start = 0;
    // Start may equal the size, so a last line without LF is read too: for "ab", end becomes 2 and
    // start 3, which ends the loop. Empty text passes once as an empty line.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        std::vector<std::string_view> fields;
        size_t from = 0;
        while (fields.size() < 3) {
            size_t tab = line.find('\t', from);
            fields.push_back(line.substr(from, tab == std::string_view::npos ? std::string_view::npos : tab - from));
            if (tab == std::string_view::npos) break;
            from = tab + 1;
        }
        if (fields.size() < 3) continue;
        // Fields after the third are ignored.
        auto quote = fields[2].substr(0, fields[2].find('\t'));
        quotes[std::string(fields[0])].push_back({std::string(fields[1]), std::string(quote)});
    }
    return quotes;
}

std::string LoadingQuotes::Locale() {
    auto settings = ReadFile(DataFolder::Path() / "QuillonData" / "Saves" / "Settings.json");
    if (settings) {
        // The optional backslashes let the pattern match the key both as plain JSON and inside a
        // JSON string with escaped quotes. A saved "pt-BR" comes out as "pt-br", so locale keys in
        // the quotes file need lower case to be found.
        static const std::regex pattern(R"re(SelectedLocale\\?"\s*:\s*\\?"([A-Za-z-]+))re");
        std::smatch match;
        if (std::regex_search(*settings, match, pattern)) return ToLowerAscii(match[1].str());
    }
    return LanguageLocale(Application::SystemLanguage());
}

std::optional<LoadingQuotes::Quote> LoadingQuotes::Pick(const std::string& locale) {
    QuotesMap quotes;
    if (auto cached = ReadFile(CachePath())) quotes = Parse(*cached);
    // An absent cache and one that parses to nothing both end at the built-in file. The two
    // sources aren't merged: a cached file without the locale falls back to its own "en" quotes,
    // not to the built-in ones.
    if (quotes.empty()) {
        auto builtIn = Resources::LoadText(kBuiltInPath);
        if (!builtIn) return std::nullopt;
        quotes = Parse(*builtIn);
    }
    auto found = quotes.find(locale);
    if (found == quotes.end()) found = quotes.find("en");
    if (found == quotes.end() || found->second.empty()) return std::nullopt;
    const auto& list = found->second;
    return list[static_cast<size_t>(Random::Shared().Range(0, static_cast<int>(list.size())))];
}

std::string LoadingQuotes::EscapeMarkup(std::string_view text) {
    // A zero-width space after '<' keeps any tag name from matching; it shows nothing.
    std::string escaped;
    for (char c : text) {
        escaped += c;
        if (c == '<') escaped += "\u200B";
    }
    return escaped;
}

std::string LoadingQuotes::LabelText(const Quote& quote) {
    return "\"" + EscapeMarkup(quote.text) + "\"\n<size=80%>- " + EscapeMarkup(quote.author) + "</size>";
}

// Adds the UTC time down to the hour: year 2000, month 3, day 7, hour 9 give "?t=2000030709". The
// address changes every hour, so an HTTP cache keyed by address can't answer with an earlier
// hour's copy.
std::string LoadingQuotes::RefreshUrl(const std::string& remoteUrl, DateTime utcNow) {
    auto civil = utcNow.ToUtc().Local();
    std::string stamp = std::to_string(civil.year);
    for (int part : {civil.month, civil.day, civil.hour}) stamp += TimeFormat::FormatTwoDigits(part);
    return remoteUrl + "?t=" + stamp;
}

void LoadingQuotes::Update() {
    if (Time::RealtimeSinceStartup() > until_) {
        if (auto* world = World::Current()) world->Destroy(gameObject());
        return;
    }
    // The engine's start-up screen is up while it initializes.
    if (!Engine::IsInitializing()) return;
    try {
        Attach();
    } catch (const std::exception& error) {
        Log::Warning(std::string("[LoadingQuotes] ") + error.what());
    }
    // Switched off after one try, with or without a quote, so Attach doesn't run again in a later
    // frame.
    SetEnabled(false);
    const auto& remote = Engine::GetConfiguration<CommunityConfiguration>().RemoteQuotesUrl;
    if (!remote.empty() && State().downloader) {
        RefreshAndGoAsync(remote).Forget();
    } else if (auto* world = World::Current()) {
        world->Destroy(gameObject());
    }
}

void LoadingQuotes::Attach() {
    auto quote = Pick(Locale());
    if (!quote) return;
    label_ = std::make_unique<Label>("ReviewQuote", LabelText(*quote));
    label_->SetColor(Color::White().WithAlpha(0.85f));
    State().lastShown = label_->Text();
    Log::Info("[LoadingQuotes] " + RichText::Strip(label_->Text()));
}

Task<bool> LoadingQuotes::RefreshAsync(std::string remoteUrl) {
    // A copy held by the coroutine, so replacing or resetting the shared downloader during the
    // await doesn't destroy the one that is running.
    auto downloader = State().downloader;
    if (!downloader || remoteUrl.empty()) co_return false;
    auto url = RefreshUrl(remoteUrl, WallClock::Current().UtcNow());
    std::optional<std::string> body = co_await downloader(url, kTimeoutSeconds);
    // A failed download, or one without a quote, keeps the copy there is.
    if (!body || Parse(*body).empty()) co_return false;
    co_return AtomicFile::Write(CachePath(), *body);
}

Task<> LoadingQuotes::RefreshAndGoAsync(std::string remoteUrl) {
    // The object may be destroyed while the download is awaited, so the reference is tested before
    // a member is used again. The object goes whether or not the file was kept.
    Ref<LoadingQuotes> self(*this);
    co_await RefreshAsync(std::move(remoteUrl));
    if (self) {
        if (auto* world = World::Current()) world->Destroy(gameObject());
    }
}

}  // namespace orvane
