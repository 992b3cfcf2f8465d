/*
 * Reads the time from web answers and probes the connection, using an HTTP server that the test
 * runs on the loopback address. A test sets the answer, starts a reading and drives its task
 * through the engine fixture until it ends. Readings are compared as text, which keeps three
 * outcomes apart: a time, an answer without a usable time, and a failed task. The server handles
 * requests on its own threads, so the chosen answer is shared under a mutex.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include <httplib.h>

#include "core/InternetService.h"
#include "core/JsonApiTime.h"
#include "core/WebHeaderTime.h"
#include "platform/engine/Log.h"
#include "platform/sdk/LocalReachability.h"
#include "platform/sdk/SdkHost.h"
#include "platform/engine/TimeFormat.h"
#include "platform/vn/EngineTestFixture.h"

namespace orvane {
namespace {

// A loopback web site whose `Date` header (or status) the test chooses.
class LoopbackSite {
public:
    // The routes are set and the port is bound before the thread starts, so the port is known at
    // once. The constructor returns only when the server reports that it is running, so a test's
    // first request finds it listening.
    LoopbackSite() {
        server_.Get("/", [this](const httplib::Request&, httplib::Response& response) {
            std::lock_guard lock(mutex_);
            // An empty optional leaves the header out altogether, which is a different case from a
            // header with an empty value.
            if (date_) response.set_header("Date", *date_);
            response.status = status_;
            response.set_content("ok", "text/plain");
        });
        server_.Get("/api/ip", [this](const httplib::Request&, httplib::Response& response) {
            std::lock_guard lock(mutex_);
            response.set_content(body_, "application/json");
        });
        // The system picks a free port, so test runs side by side do not collide.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();
    }
    // The thread stays inside listen_after_bind() until stop() is called, so joining first would
    // wait forever.
    ~LoopbackSite() {
        server_.stop();
        thread_.join();
    }
    // Leaving out the status puts it back to 200, so a 503 from an earlier call does not linger.
    void Answer(std::optional<std::string> date, int status = 200) {
        std::lock_guard lock(mutex_);
        date_ = std::move(date);
        status_ = status;
    }
    void AnswerJson(std::string body) {
        std::lock_guard lock(mutex_);
        body_ = std::move(body);
    }
    // Has no trailing slash, unlike Address(): the JSON source takes a bare host and adds its own
    // path, while the header source takes a full address.
    std::string Host() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::string Address() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    httplib::Server server_;
    std::mutex mutex_;
    std::optional<std::string> date_;
    int status_ = 200;
    std::string body_;
    int port_ = 0;
    std::thread thread_;
};

class WebHeaderTimeTest : public testing::EngineFixture {
protected:
    // Gives the reading, or "failed" when the source's task failed.
    std::string Read(ITimeGet& source) {
        auto task = source.TryGetTime({});
        // The task may still be unfinished after this, so completion is checked before the result
        // is taken.
        Drive(task);
        if (!task.IsCompleted()) return "never answered";
        try {
            // Rethrows the failure of the task, which the catch below turns into "failed". An
            // empty optional means that an answer came but held no usable time.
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
    // The offset is taken off the clock time: 13:00 at +0300 is 10:00 UTC. At +1530, 01:30 on the
    // 28th would also come to 10:00 on the 27th and its weekday is right, so that case is refused
    // for its offset alone.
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
    // One source serves all the cases, so it has to ask the site again for each reading instead of
    // keeping an earlier one.
    WebHeaderTime source(site.Address());
    for (const auto& c : cases) {
        site.Answer(c.header, c.status);
        EXPECT_EQ(Read(source), c.expected) << c.header.value_or("(no header)") << " " << c.status;
    }
}

TEST_F(WebHeaderTimeTest, ASiteThatCannotBeReachedFailsTheReading) {
    // Nothing is expected to listen on this port, so the connection fails. That has to end as a
    // failed task and not as "no time".
    WebHeaderTime closed("http://127.0.0.1:1/");
    EXPECT_EQ(Read(closed), "failed");
    WebHeaderTime notAnAddress("ftp://127.0.0.1/");
    EXPECT_EQ(Read(notAnAddress), "failed");
}

TEST_F(WebHeaderTimeTest, TheJsonTimeServiceGivesItsUtcTime) {
    // An offset in the value is converted, so 13:00 at +03:00 becomes 10:00 UTC, and the half
    // second is kept. A wrong type or a body that is not JSON counts as no time, not as a failure.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"utc_datetime": "2026-12-27T10:00:00.5+00:00", "datetime": "2026-12-27T13:00:00.5+03:00"})",
         "2026-12-27T10:00:00.5+00:00"},
        {R"({"utc_datetime": "2026-12-27T13:00:00+03:00"})", "2026-12-27T10:00:00+00:00"},
        {R"({"utc_datetime": "noon"})", "no time"},
        {R"({"utc_datetime": 5})", "no time"},
        {"not json", "no time"},
    };
    JsonApiTime source(site.Host());
    for (const auto& [body, expected] : cases) {
        site.AnswerJson(body);
        EXPECT_EQ(Read(source), expected) << body;
    }
}

struct ProbeCase {
    NetworkReachability network;
    int status;
    bool reached;
    const char* logged;  // nullptr: nothing
};

TEST_F(WebHeaderTimeTest, TheConnectionProbeAsksOnlyWhenTheDeviceHasANetwork) {
    const ProbeCase cases[] = {
        {NetworkReachability::ViaLocalArea, 200, true, "result: True"},
        {NetworkReachability::ViaLocalArea, 503, false, "result: True"},  // an answer came, though not a good one
        {NetworkReachability::NotReachable, 200, false, nullptr},
    };
    for (const auto& c : cases) {
        auto services = SdkServices::CreateLocal(data.Path());
        // Only the reachability service is swapped, and this happens before the services are
        // handed to the host that the probe uses.
        services.reachability = std::make_shared<LocalReachability>(LocalReachability::Settings{c.network});
        SdkHost::Replace(std::move(services));
        site.Answer("Sun, 27 Dec 2026 10:00:00 GMT", c.status);
        // Starts after the set-up, so its lines belong to the probe and the check for an empty log
        // is meaningful.
        ScopedLogCapture log;
        InternetService internet;
        EXPECT_EQ(Run(internet.CheckInternetConnection(site.Address())), c.reached);
        if (c.logged) {
            EXPECT_TRUE(log->ContainsSubstring(LogLevel::Info, "Check connection to link: " + site.Address() + " | " + c.logged));
        } else {
            // The site would have answered 200 here, so a false result with no log line shows that
            // the probe stopped at the reachability check.
            EXPECT_TRUE(log->Lines().empty());
        }
    }
}

}  // namespace
}  // namespace orvane
