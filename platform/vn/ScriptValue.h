#pragma once
// The value of a script variable or of an expression: int, float, bool or text.
//
// Equality (operator==) is strict: the same type and the same value, so int 1 and float 1.0
// differ. Expressions compare numbers by value instead (see ExpressionEvaluator).
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json_fwd.hpp>

namespace orvane {

enum class ScriptValueType { Int, Float, Bool, Text };

class ScriptValue {
public:
    using Storage = std::variant<int, double, bool, std::string>;

    ScriptValue() : value_(0) {}
    ScriptValue(int value) : value_(value) {}
    ScriptValue(double value) : value_(value) {}
    ScriptValue(float value) : value_(static_cast<double>(value)) {}
    ScriptValue(bool value) : value_(value) {}
    ScriptValue(std::string value) : value_(std::move(value)) {}
    ScriptValue(std::string_view value) : value_(std::string(value)) {}
    // Without this a string literal would become a bool.
    ScriptValue(const char* value) : value_(std::string(value)) {}

    // A text written in a script: "true"/"false" in any case become bool, "-12" int, "1.5" float
    // ('.' as the separator whatever the locale); anything else, an integer beyond the int range
    // included, stays text.
    static ScriptValue ParseLiteral(std::string_view text);

    ScriptValueType Type() const { return static_cast<ScriptValueType>(value_.index()); }
    // "int", "float", "bool" or "text".
    std::string_view TypeName() const { return TypeName(Type()); }
    static std::string_view TypeName(ScriptValueType type);

    bool IsInt() const { return Type() == ScriptValueType::Int; }
    bool IsFloat() const { return Type() == ScriptValueType::Float; }
    bool IsBool() const { return Type() == ScriptValueType::Bool; }
    bool IsText() const { return Type() == ScriptValueType::Text; }
    bool IsNumber() const { return IsInt() || IsFloat(); }
    const Storage& Variant() const { return value_; }

    // Lenient conversions, each defined for every type:
    // - a float becomes an int truncated toward zero, clamped to the int range (NaN gives 0);
    // - a bool is 1 or 0, and a number is true when it is not 0;
    // - a text converts as its literal reading (ParseLiteral) does; other text gives 0 or false.
    int ToInt() const;
    double ToFloat() const;
    bool ToBool() const;
    // Floats always carry a '.' ("2.0"), so the text reads back as a float.
    std::string ToText() const;

    // JSON keeps the type: number without fraction, number with fraction, boolean, string.
    nlohmann::json ToJson() const;
    // Empty for JSON that is none of those, or an integer beyond the int range.
    static std::optional<ScriptValue> FromJson(const nlohmann::json& json);

    bool operator==(const ScriptValue& other) const = default;

private:
    Storage value_;
};

}  // namespace orvane
