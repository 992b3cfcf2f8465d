/*
 * Checks how the text of a server time shift becomes seconds, by passing each row of a table to
 * the parser and comparing the result.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/game/HeadlessTimeSource.h"

namespace orvane {
namespace {

struct ShiftCase {
    const char* text;
    std::optional<int64_t> seconds;
};

TEST(HeadlessTimeSourceTest, TheServerTimeShiftReadsUnitsAndTheTimeSpanForm) {
    // A bare number counts as seconds, and days stand before a dot: "-1.00:00:00" is minus one
    // day, -86400. No value means the text must be refused.
    const ShiftCase cases[] = {
        {"+3h", 3 * 3600}, {"-90m", -90 * 60}, {"45s", 45}, {"2d", 2 * 86400}, {"-3600", -3600},
        {"01:00:00", 3600}, {"-1.00:00:00", -86400}, {"", std::nullopt}, {"soon", std::nullopt},
        {"3x", std::nullopt}, {"h", std::nullopt}, {"+", std::nullopt},
    };
    for (const auto& c : cases) {
        auto shift = ParseServerTimeShift(c.text);
        if (!c.seconds) {
            EXPECT_FALSE(shift) << c.text;
        } else {
            ASSERT_TRUE(shift) << c.text;
            EXPECT_EQ(*shift, std::chrono::seconds(*c.seconds)) << c.text;
        }
    }
}

}  // namespace
}  // namespace orvane
