// Where --clock starts the wall clock: a time with an offset as given, one without in this
// machine's time zone, a date alone at its midnight.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "app/game/GameOptions.h"
#include "platform/engine/TimeFormat.h"

namespace orvane {
namespace {

// Sets TZ for the scope and puts the previous one back.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) previous_ = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~ScopedTimeZone() {
        if (previous_) ::setenv("TZ", previous_->c_str(), 1);
        else ::unsetenv("TZ");
        ::tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> previous_;
};

TEST(GameOptionsTest, TheClockTakesATimeWithOrWithoutAnOffsetAndADateAlone) {
    struct Case {
        const char* zone;
        const char* text;
        std::string moment;  // ISO 8601 with the offset it was read in; empty: refused
    };
    // POSIX zones: "MSK-3" is UTC+3; Central Europe keeps summer time from March to October.
    const char* europe = "CET-1CEST,M3.5.0,M10.5.0/3";
    const std::vector<Case> cases = {
        {"MSK-3", "2026-12-27T10:00:00Z", "2026-12-27T10:00:00+00:00"},
        {"MSK-3", "2026-12-27T10:00:00-05:00", "2026-12-27T10:00:00-05:00"},
        {"MSK-3", "2026-12-27T10:00:00", "2026-12-27T10:00:00+03:00"},
        {"MSK-3", "2026-12-27 10:00:00.5", "2026-12-27T10:00:00.5+03:00"},
        {"MSK-3", "2026-12-27", "2026-12-27T00:00:00+03:00"},
        {europe, "2026-12-27T10:00:00", "2026-12-27T10:00:00+01:00"},
        {europe, "2026-07-01", "2026-07-01T00:00:00+02:00"},
        {"UTC0", "2026-12-27T10:00:00", "2026-12-27T10:00:00+00:00"},
        {"MSK-3", "2026-02-30", ""},
        {"MSK-3", "2026-12-27T25:00:00", ""},
        {"MSK-3", "27.12.2026", ""},
        {"MSK-3", "2026-12-27T10:00", ""},
        {"MSK-3", "", ""},
    };
    for (const auto& c : cases) {
        ScopedTimeZone zone(c.zone);
        auto parsed = GameOptions::ParseClock(c.text);
        EXPECT_EQ(parsed ? TimeFormat::FormatIso8601(*parsed) : "", c.moment) << c.text << " in " << c.zone;
    }
}

}  // namespace
}  // namespace orvane
