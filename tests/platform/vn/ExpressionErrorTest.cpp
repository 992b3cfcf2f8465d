/*
 * Checks what is reported when an expression cannot be parsed or evaluated: the message, the
 * script, the line and the column. ErrorOf compiles and evaluates one text against the fixture's
 * variables and functions, so one table of texts and messages covers parse errors and run-time
 * errors alike. Further tests look at the error's separate parts, at assignments made before a
 * failure, and at very deep or random input. Variables set by one expression stay for the next
 * within a test, while each test starts with a new fixture.
 */
#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/vn/Expression.h"

namespace orvane {
namespace {

// The registered functions cover the ways a call can go wrong: a text parameter given an int, two
// parameters given one argument, and a body that throws.
class ExpressionErrorTest : public ::testing::Test {
protected:
    ExpressionErrorTest() {
        functions.Register("IsEventVisited", [](std::string name) { return name == "ch1hug"; });
        functions.Register("Max", [](int a, int b) { return a > b ? a : b; });
        // The return type is spelled out because a lambda that only throws would otherwise be
        // deduced to return void.
        functions.Register("Throws", []() -> bool { throw std::runtime_error("boom"); });
    }

    // The error's text, or "" when the expression parsed and evaluated.
    std::string ErrorOf(const std::string& text, ExpressionLocation where = {"CH1", 12}) {
        // Compile and Evaluate share one try block, so a caller cannot tell which of them failed.
        // An exception of another type is not caught here and fails the test.
        try {
            Expression::Compile(text, where).Evaluate(variables, functions);
        } catch (const ExpressionError& error) {
            return error.what();
        }
        return "";
    }

    ScriptVariables variables;
    ScriptFunctions functions;
};

TEST_F(ExpressionErrorTest, MalformedAndFailingExpressionsNameThePlace) {
    struct Case {
        std::string text;
        const char* error;
    };
    // Columns count from 1. An operator error points at the operator, a call error at the function
    // name even when an argument is wrong, and unterminated text at its opening quote. A missing
    // value or bracket is placed one past the last character: "1 +" has three characters, so the
    // end is column 4. In the float case x is 1e60, four multiplications reach 1e300, and the
    // fifth would give 1e360, beyond the double limit of about 1.8e308.
    const std::vector<Case> cases = {
        {"Foo(1)", "CH1:12: unknown function 'Foo' at column 1"},
        {"1 + Foo()", "CH1:12: unknown function 'Foo' at column 5"},
        {"\"Привет\" + Foo()", "CH1:12: unknown function 'Foo' at column 12"},  // characters, not bytes
        {"", "CH1:12: empty expression at column 1"},
        {" ; ", "CH1:12: empty expression at column 4"},
        {"1 +", "CH1:12: expected a value but found the end at column 4"},
        {"1 * / 2", "CH1:12: expected a value but found '/' at column 5"},
        {"(1 + 2", "CH1:12: expected ')' but found the end at column 7"},
        {"1 + 2)", "CH1:12: unexpected ')' at column 6"},
        {"Max(1 2)", "CH1:12: expected ',' or ')' but found '2' at column 7"},
        {"Max(1,)", "CH1:12: expected a value but found ')' at column 7"},
        {"x = 1 y = 2", "CH1:12: unexpected 'y' at column 7"},
        {"3 = 4", "CH1:12: unexpected '=' at column 3"},
        {"x =", "CH1:12: expected a value but found the end at column 4"},
        {"x++ + 1", "CH1:12: unexpected '+' at column 5"},
        {"1 # 2", "CH1:12: unexpected character '#' at column 3"},
        {"a & b", "CH1:12: unexpected character '&' at column 3"},
        {"«x»", "CH1:12: unexpected character '«' at column 1"},
        {"\"abc", "CH1:12: unterminated text at column 1"},
        {"\"abc\\", "CH1:12: unterminated text at column 1"},
        {"\"a\\qb\"", "CH1:12: unknown escape '\\q' at column 3"},
        {"1.x", "CH1:12: expected a digit after '.' at column 3"},
        {"12abc", "CH1:12: invalid number '12abc' at column 1"},
        {"2147483648", "CH1:12: integer 2147483648 is out of range at column 1"},
        {"99999999999999999999", "CH1:12: integer 99999999999999999999 is out of range at column 1"},
        {"1 / 0", "CH1:12: division by zero at column 3"},
        {"1.5 / (2 - 2)", "CH1:12: division by zero at column 5"},
        {"2147483647 + 1", "CH1:12: int overflow in '+' at column 12"},
        {"-2147483648 / -1", "CH1:12: int overflow in '/' at column 13"},
        {"x = 1" + std::string(60, '0') + ".0; x * x * x * x * x * x",  // past the range at the fifth '*'
         "CH1:12: float overflow in '*' at column 88"},
        {"-(-2147483648)", "CH1:12: int overflow in '-' at column 1"},
        {"x = 2147483647; x++", "CH1:12: int overflow in '++' at column 18"},
        {"\"a\" - 1", "CH1:12: cannot apply '-' to text and int at column 5"},
        {"true + 1", "CH1:12: cannot apply '+' to bool and int at column 6"},
        {"1 < \"a\"", "CH1:12: cannot apply '<' to int and text at column 3"},
        {"true >= false", "CH1:12: cannot apply '>=' to bool and bool at column 6"},
        {"!\"a\"", "CH1:12: cannot apply '!' to text at column 1"},
        {"-\"a\"", "CH1:12: cannot apply '-' to text at column 1"},
        {"\"a\" && true", "CH1:12: cannot apply '&&' to text at column 5"},
        {"s = \"a\"; s++", "CH1:12: cannot apply '++' to text at column 11"},
        {"b = true; b -= 1", "CH1:12: cannot apply '-=' to bool and int at column 13"},
        {"IsEventVisited(1)", "CH1:12: argument 1 of 'IsEventVisited' must be text, got int at column 1"},
        {"1 + Max(1)", "CH1:12: 'Max' takes 2 arguments, got 1 at column 5"},
        {"Throws()", "CH1:12: 'Throws' failed: boom at column 1"},
    };
    // All cases run on the same variables. Those that read a variable while evaluating assign it
    // first in their own text, so the order of the table does not matter.
    for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.text), c.error) << c.text;
}

TEST_F(ExpressionErrorTest, TheErrorKeepsItsPartsAndLeavesOutWhatTheCallerDidNotGive) {
    // The parts stay separate from the combined text: Message() carries neither the place nor the
    // column, which what() puts around it.
    try {
        Expression::Compile("1 + Foo()", {"CH1", 12}).Evaluate(variables, functions);
        FAIL() << "no error";
    } catch (const ExpressionError& error) {
        EXPECT_EQ(error.Message(), "unknown function 'Foo'");
        EXPECT_EQ(error.Script(), "CH1");
        EXPECT_EQ(error.Line(), 12);
        EXPECT_EQ(error.Column(), 5);
    }
    // An empty location drops the whole prefix, and a line of 0 drops only the line number. The
    // column stays in both, since it comes from the text itself.
    EXPECT_EQ(ErrorOf("Foo()", {}), "unknown function 'Foo' at column 1");
    EXPECT_EQ(ErrorOf("Foo()", {"CH1", 0}), "CH1: unknown function 'Foo' at column 1");

    // A default-constructed expression has nothing to evaluate and reports that as an error
    // instead of giving a value.
    EXPECT_THROW(Expression().Evaluate(variables, functions), ExpressionError);
    try {
        // The text itself is valid and would evaluate to "yes". Only its use as a condition is
        // refused, because text is not turned into true or false.
        Expression::Compile("\"yes\"", {"CH1", 3}).EvaluateCondition(variables, functions);
        FAIL() << "no error";
    } catch (const ExpressionError& error) {
        EXPECT_STREQ(error.what(), "CH1:3: a condition must give a bool, got text at column 1");
    }
}

TEST_F(ExpressionErrorTest, AFailingStatementKeepsTheAssignmentsBeforeIt) {
    // Statements run one by one with no rollback. a is stored, the division fails before b can be
    // assigned, and c is never reached.
    EXPECT_NE(ErrorOf("a = 1; b = 1 / 0; c = 1"), "");
    EXPECT_EQ(variables.GetInt("a"), 1);
    EXPECT_FALSE(variables.Exists("b"));
    EXPECT_FALSE(variables.Exists("c"));
}

TEST_F(ExpressionErrorTest, DeepNestingIsRefusedInsteadOfOverflowingTheStack) {
    const std::string deep = "expression is nested too deeply";
    // The texts go deep in different ways: brackets, prefix operators, a long chain of '+' without
    // any brackets, and calls nested in arguments.
    const std::vector<std::string> texts = {
        std::string(5000, '(') + "1" + std::string(5000, ')'),
        std::string(5000, '!') + "true",
        [] {
            std::string chain = "1";
            for (int i = 0; i < 5000; ++i) chain += "+1";
            return chain;
        }(),
        [] {
            // The calls are never closed, so the depth limit has to stop the parser before it
            // reaches the end and complains about a missing value.
            std::string calls;
            for (int i = 0; i < 5000; ++i) calls += "Max(1,";
            return calls;
        }(),
    };
    for (const auto& text : texts) {
        // Searches for the phrase only, because the full message also has the place and a column.
        // The printed text is cut to 20 characters since the longest one has 30000.
        EXPECT_NE(ErrorOf(text).find(deep), std::string::npos) << text.substr(0, 20);
    }
    // Well below the bound is fine.
    EXPECT_EQ(ErrorOf(std::string(50, '(') + "1" + std::string(50, ')')), "");
}

TEST_F(ExpressionErrorTest, RandomInputEitherEvaluatesOrGivesAnExpressionError) {
    const std::vector<std::string> pieces = {
        "1",  "0",  "2.5", "\"t\"", "x",  "g_y", "Max", "IsEventVisited", "Throws", "(",  ")",
        ",",  ";",  "+",   "-",     "*",  "/",   "==",  "!=",             "<",      ">=", "&&",
        "||", "!",  "=",   "+=",    "-=", "++",  "--",  "true",           " ",      "\"", "\\",
        "#",  ".",  "é",   "\t",    "\n", "2147483647"};
    // The fixed seed gives the same 3000 texts on every run, so a failure can be repeated.
    std::mt19937 random(12345);
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        int length = static_cast<int>(random() % 16);
        for (int i = 0; i < length; ++i) {
            // Every third round uses raw bytes and the others join whole tokens, which get past
            // the tokenizer more often. A length of 0 gives the empty text.
            if (round % 3 == 0) {
                text += static_cast<char>(random() % 256);  // raw bytes, invalid UTF-8 included
            } else {
                text += pieces[random() % pieces.size()];
            }
        }
        try {
            Expression expression = Expression::Compile(text, {"Fuzz", round});
            // Assignments made here remain for later rounds, so a text may meet x or g_y with any
            // type. An error from this call skips the condition check.
            expression.Evaluate(variables, functions);
            expression.EvaluateCondition(variables, functions);
        } catch (const ExpressionError&) {
        } catch (const std::exception& error) {
            // Reached only by exceptions that are not an ExpressionError, as the handler above
            // takes those and accepts them. The failure is recorded without ending the loop.
            ADD_FAILURE() << "'" << text << "' threw " << error.what();
        }
    }
}

}  // namespace
}  // namespace orvane
