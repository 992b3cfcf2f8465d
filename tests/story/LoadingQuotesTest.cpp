/*
 * Checks how loading quotes are parsed, labelled, picked for a locale and refreshed from a server.
 * The parser, label and address tests call static functions on plain text. The others use a
 * fixture that lays out a built-in quotes file, a cache file and a settings file on disk, so a
 * pick after a refresh shows what the refresh left there. The refresh tests first swap the
 * downloader and the wall clock, since the requested address contains the clock's hour. The cache
 * may change just when a download holds at least one usable quote.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/AtomicFile.h"
#include "platform/engine/Log.h"
#include "platform/engine/ManualWallClock.h"
#include "platform/engine/Resources.h"
#include "platform/tasks/Awaitables.h"
#include "platform/ui/RichText.h"
#include "platform/vn/EngineTestFixture.h"
#include "story/community/LoadingQuotes.h"
#include "support/LoopbackServer.h"

namespace orvane {
namespace {

using Quote = LoadingQuotes::Quote;

// A line counts when it has at least three tab-separated fields: locale, author, quote. An empty
// third field still counts, fields past the third are dropped, and a line with two is skipped.
// Locales are compared with their case, so "en" and "En" are separate entries and the map has
// three keys.
TEST(LoadingQuotesParseTest, ReadsTabSeparatedLinesAndSkipsTheRest) {
    const std::string text =
        "# reviews\r\n"
        "en\tTom\tGreat story.\r\n"
        "ru\tАнна\tОтлично\textra\tfields\n"
        "\n"
        "de\tonly two fields\n"
        "En\tCase\tLocales keep their case.\n"
        "en\tSam\t\n"
        "en\tLast\tNo final newline";
    auto quotes = LoadingQuotes::Parse(text);
    EXPECT_EQ(quotes.size(), 3u);
    EXPECT_EQ(quotes["en"], (std::vector<Quote>{{"Tom", "Great story."}, {"Sam", ""}, {"Last", "No final newline"}}));
    EXPECT_EQ(quotes["ru"], (std::vector<Quote>{{"Анна", "Отлично"}}));
    EXPECT_EQ(quotes["En"].size(), 1u);
    EXPECT_TRUE(LoadingQuotes::Parse("# only\n# comments\n").empty());
}

TEST(LoadingQuotesTextTest, TheLabelShowsTheQuoteAndTheAuthorAsWrittenWithoutTheirMarkup) {
    auto text = LoadingQuotes::LabelText({"Tom", "Nice"});
    EXPECT_EQ(text, "\"Nice\"\n<size=80%>- Tom</size>");
    // Tags in the file's text are not obeyed: the reader sees them as written.
    auto sneaky = LoadingQuotes::LabelText({"<color=#FF0000>Eve</color>", "<size=500>big</size> <b>bold"});
    auto seen = RichText::Strip(sneaky);
    // The zero-width space takes three bytes in UTF-8, hence the erase of 3. Removing it leaves
    // what a reader would see.
    for (auto at = seen.find("\u200B"); at != std::string::npos; at = seen.find("\u200B")) seen.erase(at, 3);  // shows nothing
    EXPECT_EQ(seen, "\"<size=500>big</size> <b>bold\"\n- <color=#FF0000>Eve</color>");
}

TEST(LoadingQuotesTextTest, TheRefreshAddressChangesOncePerHour) {
    // The last argument is the offset from UTC in minutes: 04:35 at +180 is 01:35 UTC, so the
    // stamp ends in 01. Twenty minutes later it is 01:55, still the same hour and the same
    // address.
    auto at = *DateTime::FromCivil(2027, 1, 5, 4, 35, 12, 0, 180);  // 01:35 UTC
    EXPECT_EQ(LoadingQuotes::RefreshUrl("https://q.example/r.txt", at), "https://q.example/r.txt?t=2027010501");
    EXPECT_EQ(LoadingQuotes::RefreshUrl("https://q.example/r.txt", at + std::chrono::minutes(20)),
              "https://q.example/r.txt?t=2027010501");
}

// Starts each test with built-in quotes in Russian and English, no cache written by the fixture,
// and a device language that has no quotes. A test adds a cache or settings file when it needs
// one.
class LoadingQuotesTest : public testing::EngineFixture {
protected:
    LoadingQuotesTest() {
        Resources::SetRoot(content.Path());
        WriteFile(content.Path() / "Community/review_quotes.txt", "ru\tBuilt-in Ru\tПривет\nen\tBuilt-in En\tHello\n");
        Application::SetSystemLanguage("Japanese");
    }
    void Cache(const std::string& text) { WriteFile(LoadingQuotes::CachePath(), text); }
    void Settings(const std::string& text) { WriteFile(SaveFolder() / "Settings.json", text); }
    // Turns an empty pick into "none", so a table row can expect a missing quote as a plain
    // string.
    static std::string AuthorFor(const std::string& locale) {
        auto quote = LoadingQuotes::Pick(locale);
        return quote ? quote->author : "none";
    }

    testing::TempDir content;
};

TEST_F(LoadingQuotesTest, TheLocaleComesFromTheSavedSettingsElseTheDevice) {
    EXPECT_EQ(LoadingQuotes::Locale(), "en");  // Japanese has no quotes of its own
    Application::SetSystemLanguage("Ukrainian");
    EXPECT_EQ(LoadingQuotes::Locale(), "uk");
    // The saved locale wins over the device's Ukrainian and is folded to lower case, DE to de.
    Settings(R"({"records": {"orvane::LocalizationManager::Settings": {"": {"SelectedLocale": "DE"}}}})");
    EXPECT_EQ(LoadingQuotes::Locale(), "de");
    // Here the setting sits inside a JSON string, with escaped quotes and a space before the
    // colon, and must still be found. The file is read again on each call, so the new value shows
    // at once.
    Settings(R"({"escaped": "{\"SelectedLocale\" : \"fr\"}"})");
    EXPECT_EQ(LoadingQuotes::Locale(), "fr");
}

TEST_F(LoadingQuotesTest, ThePickReadsTheCacheElseTheBuiltInTextAndFallsBackToEnglish) {
    struct Case {
        const char* name;
        std::optional<std::string> cache;
        const char* locale;
        const char* author;
    };
    // The source is settled before the locale: a cache with any quote is used alone, even if it
    // has nothing for the locale or English. That is why the last row gives none and not the
    // built-in Russian quote.
    const std::vector<Case> cases = {
        {"no cache: built-in, by locale", std::nullopt, "ru", "Built-in Ru"},
        {"no cache: built-in, English for others", std::nullopt, "ja", "Built-in En"},
        {"the cache wins", "ru\tCached\tДа\n", "ru", "Cached"},
        {"a cache of only comments: built-in", "# nothing\n# here\n", "ru", "Built-in Ru"},
        {"a cache without the locale or English: none", "de\tOther\tJa\n", "ru", "none"},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(LoadingQuotes::CachePath());
        if (c.cache) Cache(*c.cache);
        EXPECT_EQ(AuthorFor(c.locale), c.author) << c.name;
    }
}

TEST_F(LoadingQuotesTest, OnlyADownloadWithAQuoteReplacesTheCache) {
    Cache("en\tOld\tKept\n");
    std::optional<std::string> answer;
    std::string asked;
    LoadingQuotes::SetDownloader([&](std::string url, double timeout) -> Task<std::optional<std::string>> {
        asked = url;
        EXPECT_EQ(timeout, LoadingQuotes::kTimeoutSeconds);
        co_return answer;
    });
    auto wall = std::make_shared<ManualWallClock>(*DateTime::FromCivil(2027, 1, 5, 4, 35), 0);
    WallClock::SetCurrent(wall);

    // No answer, an empty body, comments alone, and a line one field short: none holds a quote, so
    // the old cache must stay.
    const std::vector<std::optional<std::string>> keeping = {std::nullopt, "", "# comments only\n", "en\ttwo fields\n"};
    for (const auto& body : keeping) {
        answer = body;
        EXPECT_FALSE(Run(LoadingQuotes::RefreshAsync("https://q.example/r.txt")));
        EXPECT_EQ(ReadFile(LoadingQuotes::CachePath()), "en\tOld\tKept\n");
    }
    EXPECT_EQ(asked, "https://q.example/r.txt?t=2027010504");

    answer = "en\tNew\tFresh\r\n";
    EXPECT_TRUE(Run(LoadingQuotes::RefreshAsync("https://q.example/r.txt")));
    EXPECT_EQ(ReadFile(LoadingQuotes::CachePath()), "en\tNew\tFresh\r\n");  // as downloaded

    // A write that fails leaves the previous copy whole.
    answer = "en\tNewer\tLost\n";
    // The new text has a valid quote, so the false result can come from the failed write alone.
    // The fault strikes before the rename that would put the new file in place.
    AtomicFile::InjectFault(AtomicFile::Fault::KillBeforeRename);
    EXPECT_FALSE(Run(LoadingQuotes::RefreshAsync("https://q.example/r.txt")));
    EXPECT_EQ(ReadFile(LoadingQuotes::CachePath()), "en\tNew\tFresh\r\n");
}

TEST_F(LoadingQuotesTest, TheDownloadFromTheServerReplacesTheCacheOnlyWhenItHoldsAQuote) {
    testing::LoopbackServer server;
    // Keeps the address of a server that is destroyed at the end of the block, so the "no server"
    // row has nobody to answer it.
    std::string closed;
    {
        testing::LoopbackServer gone;
        closed = gone.Address("/review_quotes.txt");
    }
    LoadingQuotes::SetDownloader(LoadingQuotes::DownloadAsync);
    WallClock::SetCurrent(std::make_shared<ManualWallClock>(*DateTime::FromCivil(2027, 1, 5, 4, 35), 0));
    Cache("# an old cache of only comments\n");
    EXPECT_EQ(AuthorFor("ru"), "Built-in Ru");

    struct Case {
        const char* name;
        int status;
        std::string body;
        bool replaced;
        const char* ruAuthor;  // after the refresh
        const char* jaAuthor;
        bool unreachable = false;
    };
    // The rows share one cache and must run in this order. Anna and Tom arrive with the first row
    // and are still expected through the four failures after it; the last row replaces them with
    // Sam, who also serves Russian through the English fallback.
    const std::vector<Case> cases = {
        {"a good file with CR line ends", 200, "# reviews\r\nru\tAnna\tДа\r\nen\tTom\tYes\r\n", true, "Anna", "Tom"},
        {"a bad status", 503, "ru\tBroken\tНет\n", false, "Anna", "Tom"},
        {"garbage", 200, std::string("<html>\x01\x02\xff not a quote</html>"), false, "Anna", "Tom"},
        {"only comments", 200, "# nothing yet\n", false, "Anna", "Tom"},
        {"no server", 200, "", false, "Anna", "Tom", true},
        {"a file without Russian: English for everyone", 200, "en\tSam\tNew\n", true, "Sam", "Sam"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.Answer(c.status, c.body);
        const auto before = ReadFile(LoadingQuotes::CachePath());
        const int requests = server.Requests();
        ScopedLogCapture log;
        EXPECT_EQ(Run(LoadingQuotes::RefreshAsync(c.unreachable ? closed : server.Address("/community/review_quotes.txt"))),
                  c.replaced);
        EXPECT_EQ(ReadFile(LoadingQuotes::CachePath()), c.replaced ? c.body : before);
        if (!c.unreachable) {
            EXPECT_EQ(server.Requests(), requests + 1);
            EXPECT_EQ(server.LastTarget(), "/community/review_quotes.txt?t=2027010504");
        }
        // The warning tells of a failed transfer. Garbage or comments with status 200 also leave
        // the cache alone, but without this warning.
        EXPECT_EQ(log->ContainsSubstring(LogLevel::Warning, "[LoadingQuotes] The quotes were not downloaded"),
                  c.unreachable || c.status != 200);
        EXPECT_EQ(AuthorFor("ru"), c.ruAuthor);
        EXPECT_EQ(AuthorFor("ja"), c.jaAuthor);
    }
}

}  // namespace
}  // namespace orvane
