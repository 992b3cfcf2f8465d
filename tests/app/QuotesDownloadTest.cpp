// The headless game downloads the loading quotes from a server on this machine, keeps them for
// the next launch, keeps them through a failed download, and downloads nothing with --offline.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/game/QuotesDownloader.h"
#include "support/LoopbackServer.h"
#include "support/TempDir.h"

namespace orvane {
namespace {

TEST(QuotesDownloaderTest, AHeadlessRunReachesOnlyThisMachine) {
    struct Case {
        const char* url;
        bool loopback;
    };
    // The host alone decides, in any letter case, and the whole 127.x.x.x range counts. A loopback
    // address that merely begins a longer name, or stands before an @ as the user part, does not
    // make the host local. An address without http or https is refused too.
    const std::vector<Case> cases = {
        {"http://127.0.0.1:8080/review_quotes.txt", true},
        {"https://127.4.5.6/q", true},
        {"http://localhost/q", true},
        {"HTTP://LocalHost:99", true},
        {"http://[::1]:8080/q", true},
        {"https://orvane.example/community/review_quotes.txt", false},
        {"http://127.0.0.1.evil.example/q", false},
        {"http://127.0.0.1@evil.example/q", false},
        {"http://localhost.evil.example/q", false},
        {"http://127.0.0.256/q", false},
        {"http://128.0.0.1/q", false},
        {"file:///etc/passwd", false},
        {"127.0.0.1/q", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsLoopbackAddress(c.url), c.loopback) << c.url;
}

class QuotesDownloadTest : public ::testing::Test {
protected:
    QuotesDownloadTest() {
        // The configuration is changed below, so the test works on a copy of the content and
        // leaves the source folder as it was.
        std::filesystem::copy(ORVANE_CONTENT_DIR, dir / "content", std::filesystem::copy_options::recursive);
        nlohmann::json community;
        // The temporary reader closes at the end of this statement, before the same file is opened
        // for writing and emptied.
        std::ifstream(dir / "content/config/CommunityConfiguration.json") >> community;
        community["RemoteQuotesUrl"] = server.Address("/community/review_quotes.txt");
        std::ofstream(dir / "content/config/CommunityConfiguration.json") << community.dump(2);
    }

    // One launch that prints the state; gives the quote its loading screen showed.
    std::string Launch(const std::string& extra = "") {
        std::ofstream(dir / "input.txt") << "state\nquit\n";
        // The fixed clock makes the request predictable: 04:35 on 5 January 2027 gives
        // t=2027010504, the date and the hour without the minutes.
        const std::string command = std::string(ORVANE_BINARY) + " --headless --locale en --clock 2027-01-05T04:35:00Z --content " +
                                    (dir / "content").string() + " --data " + (dir / "data").string() + " " + extra +
                                    " < " + (dir / "input.txt").string() + " > " + (dir / "output.txt").string() +
                                    " 2> " + (dir / "log.txt").string();
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        std::ifstream out(dir / "output.txt");
        for (std::string line; std::getline(out, line);) {
            if (line.starts_with("{")) return nlohmann::json::parse(line)["loadingQuote"].get<std::string>();
        }
        // A fatal assertion cannot be used in a function that returns a value, so the failure is
        // recorded and an empty quote returned.
        ADD_FAILURE() << "no state line";
        return {};
    }
    std::string Cache() const {
        // Binary mode keeps the \r\n endings, so the file can be compared byte for byte with what
        // the server sent. A missing file reads as an empty string.
        std::ifstream in(dir / "data/review_quotes.txt", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    testing::LoopbackServer server;
    testing::TempDir dir;
};

TEST_F(QuotesDownloadTest, TheDownloadShowsAtTheNextLaunchAndOnlyAGoodOneReplacesIt) {
    const std::string downloaded = "# fresh\r\nen\tDownloaded Dana\tWorth the wait.\r\n";
    server.Answer(200, downloaded);
    EXPECT_EQ(Launch().find("Downloaded Dana"), std::string::npos) << "the built-in quotes show at the first launch";
    EXPECT_EQ(server.LastTarget(), "/community/review_quotes.txt?t=2027010504");
    EXPECT_EQ(Cache(), downloaded);

    // The body is a well-formed quote, so it is the 503 status that must keep it out of the cache.
    // This launch shows what the first one stored and still makes its own request, the second.
    server.Answer(503, "en\tBroken Bo\tNo.\n");
    EXPECT_EQ(Launch(), "\"Worth the wait.\"\n- Downloaded Dana");
    EXPECT_EQ(server.Requests(), 2);
    EXPECT_EQ(Cache(), downloaded);

    // A good answer is ready this time, so the old quote and a request count still at 2 can only
    // come from --offline.
    server.Answer(200, "en\tOther Olga\tNot fetched.\n");
    EXPECT_EQ(Launch("--offline"), "\"Worth the wait.\"\n- Downloaded Dana");
    EXPECT_EQ(server.Requests(), 2) << "--offline fetches nothing";
    EXPECT_EQ(Cache(), downloaded);
}

}  // namespace
}  // namespace orvane
