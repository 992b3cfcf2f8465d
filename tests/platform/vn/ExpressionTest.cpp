/*
 * Checks the values and side effects of expressions that are valid. Run compiles a text and
 * evaluates it at once against the fixture's variables and functions, and tables compare the
 * results. Some registered functions use the fixture too: one reads the variables and another
 * counts its calls, which shows whether an operand was evaluated. The last test keeps compiled
 * expressions and evaluates them again after the variables have changed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/vn/Expression.h"

namespace orvane {
namespace {

class ExpressionTest : public ::testing::Test {
protected:
    ExpressionTest() {
        // Reads the variables at the moment of the call, so its answer follows later changes. Ties
        // count as friendly, because both comparisons use >=.
        functions.Register("IsFriendly", [this] {
            int friendly = variables.GetInt("g_Friendly");
            return friendly >= variables.GetInt("g_Rationality") &&
                   friendly >= variables.GetInt("g_Linearity");
        });
        functions.Register("IsEventVisited", [](std::string name) { return name == "ch1hug"; });
        functions.Register("Max", [](int a, int b) { return a > b ? a : b; });
        // The counter makes each call visible, which the result alone would not: "true || Touch()"
        // is true whether or not Touch runs.
        functions.Register("Touch", [this] {
            ++touched;
            return true;
        });
        functions.Register("Join", [](const std::vector<ScriptValue>& arguments) {
            std::string joined;
            for (const auto& argument : arguments) joined += argument.ToText();
            return ScriptValue(joined);
        });
    }

    // No location is given. An expression error is not caught, so an unexpected one fails the
    // test.
    ScriptValue Run(const std::string& text) {
        return Expression::Compile(text).Evaluate(variables, functions);
    }

    ScriptVariables variables;
    ScriptFunctions functions;
    int touched = 0;
};

TEST_F(ExpressionTest, EvaluatesOperatorsWithPrecedenceAndTypes) {
    variables.Set("g_TovrenRelationship", 4);
    variables.Set("Name", "Mira");
    variables.Set("Half", 0.5);
    struct Case {
        const char* text;
        ScriptValue expected;
    };
    // No text here assigns anything, so the cases cannot affect each other. With
    // g_TovrenRelationship at 4, Max(2, 4) * 10 gives 40. The lowest int is written as -2147483647
    // - 1 because 2147483648 does not fit an int in C++ either.
    const std::vector<Case> cases = {
        {"1 + 2 * 3", 7},
        {"(1 + 2) * 3", 9},
        {"10 - 4 - 3", 3},     // left to right
        {"24 / 4 / 2", 3},
        {"7 / 2", 3},          // int division stays int
        {"-7 / 2", -3},        // and truncates toward zero
        {"7 / 2.0", 3.5},
        {"1 + Half", 1.5},
        {"-2147483648", -2147483647 - 1},
        {"- -3", 3},
        {"-(2 + 3) * 2", -10},
        {"2 * -3", -6},
        {"\"a\" + \"b\" + 1", "ab1"},
        {"\"n=\" + 1 + 2", "n=12"},  // text joins from the left
        {"1 + 2 + \"n\"", "3n"},
        {"\"Hi, \" + Name", "Hi, Mira"},
        {"\"q\\\"\\\\\\n\\t\"", "q\"\\\n\t"},
        {"1 < 2 == true", true},  // comparison binds tighter than equality
        {"1 == 1.0", true},
        {"0 == false", true},
        {"\"1\" == 1", false},
        {"\"a\" < \"b\"", true},
        {"2 >= 2 && 2 <= 2 && !(2 > 2) && !(2 < 2)", true},
        {"true || false && false", true},  // && binds tighter than ||
        {"!true || true", true},
        {"!0", true},
        {"TRUE != False", true},
        {"g_TovrenRelationship > 3", true},
        {"g_Unset > 3", false},  // unset reads as 0
        {"!g_UnsetFlag", true},
        {"g_UnsetFlag == false", true},
        {"Max(2, g_TovrenRelationship) * 10", 40},
        {"IsEventVisited(\"ch1hug\") && !IsEventVisited(\"ch1silence\")", true},
        {"Join()", ""},
        {"Join(1, \"-\", 2.5, true)", "1-2.5true"},
        {"IsFriendly()", true},  // all traits unset tie at 0
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Run(c.text), c.expected) << c.text;
    }
}

TEST_F(ExpressionTest, AndOrSkipTheirRightSideWhenTheLeftDecides) {
    struct Case {
        const char* text;
        bool expected;
        int touches;
    };
    // Missing is not registered, yet the last text compiles: functions are looked up during
    // evaluation, and only when the call is reached.
    const std::vector<Case> cases = {
        {"false && Touch()", false, 0},
        {"true || Touch()", true, 0},
        {"true && Touch()", true, 1},
        {"false || Touch()", true, 1},
        {"false && Missing(1 / 0)", false, 0},  // not evaluated, so no error either
    };
    for (const auto& c : cases) {
        // Starts each case from zero, so touched holds the calls of this text alone.
        touched = 0;
        EXPECT_EQ(Run(c.text), ScriptValue(c.expected)) << c.text;
        EXPECT_EQ(touched, c.touches) << c.text;
    }
}

TEST_F(ExpressionTest, AssignmentsRunInOrderThroughTheVariables) {
    struct Case {
        const char* text;
        const char* variable;
        ScriptValue expected;
    };
    // In the case with a and b, b becomes 2 * 3 = 6 and a then becomes 6 + 2 = 8, so each
    // statement sees what the earlier ones stored.
    const std::vector<Case> cases = {
        {"x = 5", "x", 5},
        {"x = 5; x += 2", "x", 7},
        {"x = 5; x -= 7", "x", -2},
        {"x = 1.5; x += 1", "x", 2.5},
        {"x = 1; x++; x++", "x", 3},
        {"x--", "x", -1},  // unset counts from 0
        {"x += 3", "x", 3},
        {"s = \"a\"; s += \"b\"; s += 1", "s", "ab1"},
        {"a = 2; b = a * 3; a = b + a", "a", 8},
        {"g_Count = 1; g_Count++;", "g_Count", 2},  // a trailing ';' is allowed
        {"f = 2 > 1", "f", true},
    };
    for (const auto& c : cases) {
        // Needed because "x--" and "x += 3" expect x to be unset. With the 3 left by "x = 1; x++;
        // x++" the first would give 2 instead of -1.
        variables.ResetAll();
        Run(c.text);
        EXPECT_EQ(variables.TryGet(c.variable), c.expected) << c.text;
    }
    EXPECT_TRUE(ScriptVariables::IsGlobal("g_Count"));
    EXPECT_EQ(Run("y = 4; y * 2"), ScriptValue(8));  // the last statement gives the value
}

TEST_F(ExpressionTest, ACompiledExpressionIsEvaluatedAgainstCurrentValues) {
    Expression condition = Expression::Compile("g_TovrenRelationship > 3 && IsFriendly()", {"CH1", 12});
    EXPECT_FALSE(condition.HasAssignments());
    EXPECT_EQ(condition.Text(), "g_TovrenRelationship > 3 && IsFriendly()");
    // The unset relationship reads as 0, so 0 > 3 already fails. At 4 the condition holds, since
    // all traits tie at 0, until g_Rationality rises to 5 above g_Friendly.
    EXPECT_FALSE(condition.EvaluateCondition(variables, functions));
    variables.Set("g_TovrenRelationship", 4);
    EXPECT_TRUE(condition.EvaluateCondition(variables, functions));
    variables.Set("g_Rationality", 5);
    EXPECT_FALSE(condition.EvaluateCondition(variables, functions));

    Expression copy = condition;  // copies share the parsed form
    // With g_Friendly at 5 as well, 5 >= 5 and 5 >= 0 hold, and the copy sees this although it was
    // made before the change.
    variables.Set("g_Friendly", 5);
    EXPECT_TRUE(copy.EvaluateCondition(variables, functions));

    Expression counter = Expression::Compile("n++");
    EXPECT_TRUE(counter.HasAssignments());
    // One compiled statement can be run repeatedly, and each run reads and stores n afresh: 0, 1,
    // 2, then 3.
    for (int i = 0; i < 3; ++i) counter.Evaluate(variables, functions);
    EXPECT_EQ(variables.GetInt("n"), 3);
    // A condition need not be a bool: the int 3 counts as true.
    EXPECT_TRUE(Expression::Compile("n").EvaluateCondition(variables, functions));
}

}  // namespace
}  // namespace orvane
