/*
 * Checks how script values are passed to registered C++ functions and how wrong calls are
 * reported. The fixture registers functions with different signatures, and the signature alone
 * decides how many arguments are accepted and of which types. One table covers calls that succeed
 * and another the exact messages of calls that fail. The last test registers a name twice.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/vn/ScriptFunctions.h"

namespace orvane {
namespace {

// Only the letters A to Z make the answer false. Empty text, digits and non-ASCII letters all
// count as lower case.
bool IsLowerCase(std::string text) {
    for (char c : text) {
        if (c >= 'A' && c <= 'Z') return false;
    }
    return true;
}

class ExpressionFunctionsTest : public ::testing::Test {
protected:
    ExpressionFunctionsTest() {
        // A plain function pointer is registered the same way as the lambdas below.
        functions.Register("IsLowerCase", &IsLowerCase);
        functions.Register("Answer", [] { return 42; });
        // A count of zero or less skips the loop and gives empty text.
        functions.Register("Repeat", [](std::string text, int count) {
            std::string result;
            for (int i = 0; i < count; ++i) result += text;
            return result;
        });
        functions.Register("Half", [](double value) { return value / 2; });
        functions.Register("Not", [](bool value) { return !value; });
        // A ScriptValue parameter accepts an argument of any type, so the function sees the type
        // the caller passed.
        functions.Register("TypeOf", [](ScriptValue value) { return std::string(value.TypeName()); });
        // Taking the whole argument list turns off the count check: no arguments give 0 and three
        // of mixed types give 3.
        functions.Register("Count", [](const std::vector<ScriptValue>& arguments) {
            return ScriptValue(static_cast<int>(arguments.size()));
        });
    }

    ScriptFunctions functions;
};

TEST_F(ExpressionFunctionsTest, TypedAndVariadicFunctionsAreCalledWithConvertedArguments) {
    struct Case {
        const char* name;
        std::vector<ScriptValue> arguments;
        ScriptValue expected;
    };
    const std::vector<Case> cases = {
        {"IsLowerCase", {"abc"}, true},
        {"IsLowerCase", {"aBc"}, false},
        {"Answer", {}, 42},
        {"Repeat", {"ab", 3}, "ababab"},
        {"Half", {3}, 1.5},  // an int is taken where a float is asked for
        {"Half", {1.0}, 0.5},
        {"Not", {false}, true},
        {"TypeOf", {2.5}, "float"},
        {"Count", {}, 0},
        {"Count", {1, "a", true}, 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(functions.Call(c.name, c.arguments), c.expected) << c.name;
    }
}

TEST_F(ExpressionFunctionsTest, WrongCallsAreReportedClearly) {
    struct Case {
        const char* name;
        std::vector<ScriptValue> arguments;
        const char* message;
    };
    // Conversion goes one way only: Half takes an int for its float, but Repeat refuses 1.5 for
    // its int. Text holding a digit is not read as a number, and 0 is not taken as a bool.
    const std::vector<Case> cases = {
        {"Nope", {}, "unknown function 'Nope'"},
        {"answer", {}, "unknown function 'answer'"},  // names are case-sensitive
        {"Answer", {1}, "'Answer' takes no arguments, got 1"},
        {"IsLowerCase", {}, "'IsLowerCase' takes 1 argument, got 0"},
        {"Repeat", {"a"}, "'Repeat' takes 2 arguments, got 1"},
        {"IsLowerCase", {5}, "argument 1 of 'IsLowerCase' must be text, got int"},
        {"Repeat", {1, 1.5}, "argument 1 of 'Repeat' must be text, got int"},  // first bad one
        {"Repeat", {"a", 1.5}, "argument 2 of 'Repeat' must be int, got float"},
        {"Half", {"1"}, "argument 1 of 'Half' must be a number, got text"},
        {"Not", {0}, "argument 1 of 'Not' must be bool, got int"},
    };
    for (const auto& c : cases) {
        try {
            functions.Call(c.name, c.arguments);
            // Without this a call that wrongly succeeds would pass unnoticed, since the message is
            // compared only in the handler.
            ADD_FAILURE() << c.name << " did not fail";
        } catch (const ScriptFunctionError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

TEST_F(ExpressionFunctionsTest, RegisteringANameAgainReplacesTheFunction) {
    EXPECT_TRUE(functions.Contains("Answer"));
    // The new function returns text where the old one returned an int, so a name is not tied to
    // its first signature.
    functions.Register("Answer", [] { return std::string("none"); });
    EXPECT_EQ(functions.Call("Answer", {}), ScriptValue("none"));
    EXPECT_FALSE(functions.Contains("Missing"));
}

}  // namespace
}  // namespace orvane
