/*
 * Checks the true-or-false functions that scripts use to ask about event history and personality
 * traits. Most calls go through the script player's function table, as in a script, after the test
 * has set up visits, paths or variables. The event functions answer from the visited names and the
 * current path, the trait functions compare three variables with each other. The last test calls
 * the event functions without the engine fixture and checks what they log.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "PathTestFixture.h"
#include "story/EventExpressionFunctions.h"
#include "story/PersonalityExpressionFunctions.h"

namespace orvane {
namespace {

using testing::MakePoint;

class HistoryExpressionFunctionsTest : public testing::PathFixture {
protected:
    HistoryExpressionFunctionsTest() { InstallPoints({MakePoint("Intro"), MakePoint("Later")}); }

    // Through the player, as a script calls them.
    static bool Call(const std::string& function, std::vector<ScriptValue> arguments = {}) {
        return Engine::GetService<ScriptPlayer>().Functions().Call(function, arguments).ToBool();
    }
};

TEST_F(HistoryExpressionFunctionsTest, EventFunctionsFollowTheVisitsAndThePath) {
    points().VisitPoint("intro");
    // After these steps "intro" is visited and part of a saved path but not of the current one,
    // while "later" is both visited and on the path. A saved path does not count as being on the
    // path.
    path().SavePath("start");
    path().ResetPath();
    points().VisitPoint("later");

    struct Case {
        const char* function;
        const char* name;
        bool result;
    };
    // Stored names are lower case. IsEventExist compares its argument as passed, so "Intro" is
    // unknown to it; the other functions lower the argument first and find it.
    const std::vector<Case> cases = {
        {"IsEventExist", "intro", true},
        {"IsEventExist", "Intro", false},  // compared as passed
        {"IsEventVisited", "Intro", true},
        {"IsEventVisited", "later", true},
        {"IsEventInPath", "INTRO", false},
        {"IsEventInPath", "Later", true},
        {"IsEventVisitedButNoInPath", "Intro", true},
        {"IsEventVisitedButNoInPath", "later", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.function) + "(" + c.name + ")");
        ScopedLogCapture capture;
        EXPECT_EQ(Call(c.function, {c.name}), c.result);
        // False is an ordinary answer here and must not log an error, even for the name that
        // IsEventExist does not know.
        EXPECT_EQ(capture->Count(LogLevel::Error), 0u);
    }
}

TEST_F(HistoryExpressionFunctionsTest, AnUnknownEventIsLoggedAndFalse) {
    for (const char* function : {"IsEventVisited", "IsEventInPath", "IsEventVisitedButNoInPath"}) {
        SCOPED_TRACE(function);
        ScopedLogCapture capture;
        EXPECT_FALSE(Call(function, {"Ghost"}));
        // One error for each call, with the name already in lower case. This holds for the
        // combined function too, which does not report the same event twice.
        EXPECT_EQ(capture->Lines(), (std::vector<LogLine>{{LogLevel::Error, "ghost event doesnt exist"}}));
    }
}

TEST_F(HistoryExpressionFunctionsTest, TheLeadingTraitWinsAndTiesShare) {
    struct Case {
        const char* name;
        std::optional<ScriptValue> friendly, rationality, linearity;
        bool isFriendly, isRationality, isLinearity;
    };
    // A trait leads when neither of the others is greater, so 5, 5, 2 makes the first two true.
    // Absent values count as zero, which makes three absent traits a tie of all three. In the last
    // row "much" and 2.5 both count as zero and 1 wins.
    const std::vector<Case> cases = {
        {"a tie of two", 5, 5, 2, true, true, false},
        {"linearity leads", 1, 2, 3, false, false, true},
        {"all absent", std::nullopt, std::nullopt, std::nullopt, true, true, true},
        {"a number as text counts", ScriptValue("4"), 3, std::nullopt, true, false, false},
        {"a value that is not an integer is zero", ScriptValue("much"), 2.5, 1, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Absent traits are simply not set below, so values of the row before would otherwise
        // remain.
        variables().ResetAll();
        if (c.friendly) variables().Set(PersonalityExpressionFunctions::FRIENDLY, *c.friendly);
        if (c.rationality) variables().Set(PersonalityExpressionFunctions::RATIONALITY, *c.rationality);
        if (c.linearity) variables().Set(PersonalityExpressionFunctions::LINEARITY, *c.linearity);
        EXPECT_EQ(Call("IsFriendly"), c.isFriendly);
        EXPECT_EQ(Call("IsRationality"), c.isRationality);
        EXPECT_EQ(Call("IsLinearity"), c.isLinearity);
    }
}

TEST(HistoryExpressionFunctionsWithoutServicesTest, MissingServicesAreLoggedAndFalse) {
    ScopedLogCapture capture;

    EXPECT_FALSE(EventExpressionFunctions::IsEventExist("intro"));
    EXPECT_FALSE(EventExpressionFunctions::IsEventInPath("intro"));

    // The second call logs two errors: without the service it reports that first and then treats
    // the event as unknown.
    EXPECT_EQ(capture->Lines(), (std::vector<LogLine>{{LogLevel::Error, "EventPointsService not found"},
                                                     {LogLevel::Error, "EventPointsService not found"},
                                                     {LogLevel::Error, "intro event doesnt exist"}}));
}

}  // namespace
}  // namespace orvane
