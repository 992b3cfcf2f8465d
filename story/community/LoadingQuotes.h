#pragma once
// One reader review (a quote and its author) in the player's language on the screen the engine
// shows while it starts. The quotes come from a tab-separated file: the copy downloaded at an
// earlier launch ("review_quotes.txt" in the data folder), else the built-in one. Once the quote
// is placed the file is fetched again for the next launch; only a download that holds at least one
// quote replaces the cached copy, and it is replaced atomically.
//
// The file: lines separated by LF (a CR before it is dropped), "#" starts a comment, fields are
// separated by TAB: locale, author, quote; a line with fewer than three fields is skipped.
//
// The quote and the author are the file's text, not markup: what looks like a tag in them is shown
// as it is written.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/DateTime.h"
#include "platform/tasks/Task.h"
#include "platform/ui/Label.h"

namespace orvane {

class World;
class GameObject;

class LoadingQuotes final : public Component {
public:
    static constexpr const char* kObjectName = "LoadingQuotes";
    static constexpr const char* kBuiltInPath = "Community/review_quotes";
    static constexpr const char* kCacheFileName = "review_quotes.txt";
    static constexpr double kGiveUpSeconds = 30.0;
    static constexpr double kTimeoutSeconds = 15.0;

    struct Quote {
        std::string author;
        std::string text;
        bool operator==(const Quote&) const = default;
    };
    using QuotesMap = std::map<std::string, std::vector<Quote>, std::less<>>;
    // Fetches the address; the body when an answer came with a success status, else none.
    using Downloader = std::function<Task<std::optional<std::string>>(std::string url, double timeoutSeconds)>;

    // Before the first scene: makes the persistent object with the component.
    static GameObject& Boot(World& world);
    // The downloader the refresh uses; none turns the refresh off. Reset between tests.
    static void SetDownloader(Downloader downloader);
    // The downloader of the app: an HTTP(S) GET through the platform's web requests.
    static Task<std::optional<std::string>> DownloadAsync(std::string url, double timeoutSeconds);

    static std::filesystem::path CachePath();
    static QuotesMap Parse(std::string_view text);
    // The engine's saved locale when there is one, else the device's language.
    static std::string Locale();
    static std::optional<Quote> Pick(const std::string& locale);
    // The label's rich text: the quote in quotation marks and, smaller below, a dash and the author.
    static std::string LabelText(const Quote& quote);
    // Makes every '<' of plain text read as a character, not as the start of a tag.
    static std::string EscapeMarkup(std::string_view text);
    static std::string RefreshUrl(const std::string& remoteUrl, DateTime utcNow);
    // Fetches the remote file and keeps it when it holds a quote; false when it was not kept.
    static Task<bool> RefreshAsync(std::string remoteUrl);

    // The quote's label once attached; the text the last launch's screen showed, for the driver.
    const Label* QuoteLabel() const { return label_.get(); }
    static const std::string& LastShownText();

protected:
    void Update() override;

private:
    void Attach();
    Task<> RefreshAndGoAsync(std::string remoteUrl);

    double until_ = 0;
    std::unique_ptr<Label> label_;
};

}  // namespace orvane
