/*
 * Checks ScriptValue, which holds an int, a float, a bool or a text and remembers which one it is.
 * ParseLiteral picks the type from how a script writes the value, the To functions convert between
 * types, and ToJson with FromJson carry value and type through a file. Equality includes the type,
 * and the other tests rely on that to notice a value that came back as the wrong kind.
 */
#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>

#include "platform/vn/ScriptValue.h"

namespace orvane {
namespace {

TEST(VariableValueTest, ParsesScriptLiterals) {
    struct Case {
        const char* text;
        ScriptValue expected;
    };
    // Only plain forms become numbers: an optional minus, digits, and for a float digits on both
    // sides of the point. A plus sign, an exponent, a comma or a leading space leaves the text as
    // it is.
    const std::vector<Case> cases = {
        {"true", true},
        {"FALSE", false},
        {"True", true},
        {"5", 5},
        {"-12", -12},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<int>::min()},
        {"2147483648", "2147483648"},  // beyond int: stays text
        {"1.5", 1.5},
        {"-2.25", -2.25},
        {"1.", "1."},
        {".5", ".5"},
        {"+3", "+3"},
        {"1e5", "1e5"},
        {"1,5", "1,5"},
        {" 5", " 5"},
        {"-", "-"},
        {"", ""},
        {"truex", "truex"},
        {"Helper", "Helper"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ScriptValue::ParseLiteral(c.text), c.expected) << "'" << c.text << "'";
    }
}

TEST(VariableValueTest, EqualityIsStrictAboutType) {
    EXPECT_EQ(ScriptValue(1), ScriptValue(1));
    EXPECT_NE(ScriptValue(1), ScriptValue(1.0));
    EXPECT_NE(ScriptValue(1), ScriptValue(true));
    EXPECT_NE(ScriptValue("1"), ScriptValue(1));
    EXPECT_EQ(ScriptValue("a"), ScriptValue(std::string("a")));
    EXPECT_TRUE(ScriptValue("x").IsText());  // a string literal must not turn into a bool
    // A value made without an argument is an int, not an empty text.
    EXPECT_EQ(ScriptValue().TypeName(), "int");
    EXPECT_EQ(ScriptValue(2.0).TypeName(), "float");
    EXPECT_EQ(ScriptValue(false).TypeName(), "bool");
    EXPECT_EQ(ScriptValue("").TypeName(), "text");
}

TEST(VariableValueTest, ConvertsBetweenTypes) {
    struct Case {
        ScriptValue value;
        int asInt;
        double asFloat;
        bool asBool;
        std::string asText;
    };
    // Floats are cut toward zero, so -2.75 becomes -2, and 1e300 is held at the largest int. Texts
    // convert by their content: "1.5" gives 1 as an int, and "Helper" gives 0 and false.
    const std::vector<Case> cases = {
        {7, 7, 7.0, true, "7"},
        {0, 0, 0.0, false, "0"},
        {-2.75, -2, -2.75, true, "-2.75"},
        {2.0, 2, 2.0, true, "2.0"},
        {1e300, std::numeric_limits<int>::max(), 1e300, true, "1e+300"},
        {true, 1, 1.0, true, "true"},
        {false, 0, 0.0, false, "false"},
        {"12", 12, 12.0, true, "12"},
        {"1.5", 1, 1.5, true, "1.5"},
        {"TRUE", 1, 1.0, true, "TRUE"},
        {"Helper", 0, 0.0, false, "Helper"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.ToText());
        EXPECT_EQ(c.value.ToInt(), c.asInt);
        EXPECT_DOUBLE_EQ(c.value.ToFloat(), c.asFloat);
        EXPECT_EQ(c.value.ToBool(), c.asBool);
        EXPECT_EQ(c.value.ToText(), c.asText);
    }
    // NaN has no nearest int, so neither cutting nor clamping would settle the result; it is fixed
    // at 0.
    EXPECT_EQ(ScriptValue(std::numeric_limits<double>::quiet_NaN()).ToInt(), 0);
    // A float's text reads back as the same float.
    for (double value : {2.0, -0.5, 0.1, 123456.789}) {
        // Works for 2.0 because its text keeps the ".0"; a bare "2" would be read back as an int
        // and compare unequal.
        EXPECT_EQ(ScriptValue::ParseLiteral(ScriptValue(value).ToText()), ScriptValue(value));
    }
}

TEST(VariableValueTest, JsonKeepsTheType) {
    for (const ScriptValue& value :
         {ScriptValue(3), ScriptValue(3.0), ScriptValue(true), ScriptValue("3"), ScriptValue("")}) {
        // JSON text writes 3 and 3.0 differently, and that is what keeps int and float apart here.
        auto text = value.ToJson().dump();
        EXPECT_EQ(ScriptValue::FromJson(nlohmann::json::parse(text)), value) << text;
    }
    // Numbers beyond the int range are refused here, not clamped as ToInt does with a large float.
    for (const char* text : {"null", "[1]", "{}", "4294967296", "-3000000000"}) {
        EXPECT_FALSE(ScriptValue::FromJson(nlohmann::json::parse(text)).has_value()) << text;
    }
}

}  // namespace
}  // namespace orvane
