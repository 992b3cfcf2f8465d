#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include <httplib.h>

#include "core/WebHeaderTime.h"
#include "platform/engine/TimeFormat.h"
#include "platform/vn/EngineTestFixture.h"

namespace orvane {
namespace {

// A loopback web site whose `Date` header (or status) the test chooses.
class LoopbackSite {
public:
    LoopbackSite() {
        server_.Get("/", [this](const httplib::Request&, httplib::Response& response) {
            std::lock_guard lock(mutex_);
            if (date_) response.set_header("Date", *date_);
            response.status = status_;
            response.set_content("ok", "text/plain");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();
    }
    ~LoopbackSite() {
        server_.stop();
        thread_.join();
    }
    void Answer(std::optional<std::string> date, int status = 200) {
        std::lock_guard lock(mutex_);
        date_ = std::move(date);
        status_ = status;
    }
    std::string Address() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    httplib::Server server_;
    std::mutex mutex_;
    std::optional<std::string> date_;
    int status_ = 200;
    int port_ = 0;
    std::thread thread_;
};

class WebHeaderTimeTest : public testing::EngineFixture {
protected:
    // Gives the reading, or "failed" when the source's task failed.
    std::string Read(WebHeaderTime& source) {
        auto task = source.TryGetTime({});
        Drive(task);
        if (!task.IsCompleted()) return "never answered";
        try {
            auto time = task.Result();
            return time ? TimeFormat::FormatIso8601(*time) : "no time";
        } catch (const std::exception&) {
            return "failed";
        }
    }
    LoopbackSite site;
};

struct HeaderCase {
    std::optional<std::string> header;
    int status;
    std::string expected;
};

TEST_F(WebHeaderTimeTest, TheDateHeaderIsReadAsUtcAndAnythingElseIsNoTime) {
    const HeaderCase cases[] = {
        {"Sun, 27 Dec 2026 10:00:00 GMT", 200, "2026-12-27T10:00:00+00:00"},
        {"Sun, 27 Dec 2026 10:00:00 UTC", 200, "2026-12-27T10:00:00+00:00"},
        // Other offsets name the same instant; the reading is always UTC.
        {"Sun, 27 Dec 2026 13:00:00 +0300", 200, "2026-12-27T10:00:00+00:00"},
        {"Sun, 27 Dec 2026 05:00:00 -05:00", 200, "2026-12-27T10:00:00+00:00"},
        {"Mon, 28 Dec 2026 01:30:00 +1530", 200, "no time"},
        {"Sun, 27 Dec 2026 13:00:00 +03", 200, "2026-12-27T10:00:00+00:00"},
        {"Mon, 27 Dec 2026 10:00:00 GMT", 200, "no time"},  // the weekday does not match
        {"Sun, 32 Dec 2026 10:00:00 GMT", 200, "no time"},
        {"Sun, 27 Dec 2026 10:00:00 EST", 200, "no time"},
        {"Sun, 27 Dec 2026 10:00:00", 200, "no time"},
        {"yesterday", 200, "no time"},
        {"", 200, "no time"},
        {std::nullopt, 200, "no time"},
        {"Sun, 27 Dec 2026 10:00:00 GMT", 503, "failed"},
    };
    WebHeaderTime source(site.Address());
    for (const auto& c : cases) {
        site.Answer(c.header, c.status);
        EXPECT_EQ(Read(source), c.expected) << c.header.value_or("(no header)") << " " << c.status;
    }
}

TEST_F(WebHeaderTimeTest, ASiteThatCannotBeReachedFailsTheReading) {
    WebHeaderTime closed("http://127.0.0.1:1/");
    EXPECT_EQ(Read(closed), "failed");
    WebHeaderTime notAnAddress("ftp://127.0.0.1/");
    EXPECT_EQ(Read(notAnAddress), "failed");
}

}  // namespace
}  // namespace orvane
