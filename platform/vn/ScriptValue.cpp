/*
 * Turns script values into other types, text and JSON, and reads them back. The conversions of a
 * text to int, float or bool share one route: ParseLiteral gives the text a type, then the same
 * conversion runs again on that typed result. The second pass cannot meet a text, because a
 * literal that stays text ends the work with 0 or false. JSON works on the held type directly and
 * never parses text, so the string "5" stays a text.
 */
#include "platform/vn/ScriptValue.h"

#include <charconv>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/engine/AsciiText.h"

namespace orvane {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Counts the digits starting at `from`.
size_t DigitRun(std::string_view text, size_t from) {
    // With `from` at the end of the text the loop does not run and the count is 0, so callers may
    // ask just past a sign or a '.'.
    size_t end = from;
    while (end < text.size() && IsDigit(text[end])) ++end;
    return end - from;
}

int ClampToInt(double value) {
    // NaN has to go first: it fails both range tests below, and casting it to int is undefined.
    // The same holds for values outside the range, which is why they are clamped before the cast:
    // 3e9 gives 2147483647, while -2.9 passes through and gives -2.
    if (std::isnan(value)) return 0;
    constexpr double low = std::numeric_limits<int>::min();
    constexpr double high = std::numeric_limits<int>::max();
    if (value <= low) return std::numeric_limits<int>::min();
    if (value >= high) return std::numeric_limits<int>::max();
    return static_cast<int>(value);  // truncates toward zero
}

}  // namespace

ScriptValue ScriptValue::ParseLiteral(std::string_view text) {
    if (EqualsIgnoringAsciiCase(text, "true")) return ScriptValue(true);
    if (EqualsIgnoringAsciiCase(text, "false")) return ScriptValue(false);

    // Only plain "-12" and "-1.5" shapes: no '+', no exponent, digits on both sides of the '.'.
    size_t sign = !text.empty() && text[0] == '-' ? 1 : 0;
    size_t whole = DigitRun(text, sign);
    // Catches the empty text, a lone "-", ".5" and "+5", none of which has a digit where the whole
    // part should start.
    if (whole == 0) return ScriptValue(text);
    size_t end = sign + whole;
    if (end == text.size()) {
        int value = 0;
        auto [ptr, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The shape is already known to be right, so what fails here is the size: "2147483648" is
        // one too large for an int and stays text instead of turning into a float.
        if (error != std::errc() || ptr != text.data() + text.size()) return ScriptValue(text);
        return ScriptValue(value);
    }
    if (text[end] != '.') return ScriptValue(text);
    size_t fraction = DigitRun(text, end + 1);
    // "5." has no fraction digits, and "1.5x" or "1.2.3" has something left after them; these stay
    // text.
    if (fraction == 0 || end + 1 + fraction != text.size()) return ScriptValue(text);
    double value = 0;
    auto [ptr, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || ptr != text.data() + text.size()) return ScriptValue(text);
    return ScriptValue(value);
}

std::string_view ScriptValue::TypeName(ScriptValueType type) {
    switch (type) {
        case ScriptValueType::Int: return "int";
        case ScriptValueType::Float: return "float";
        case ScriptValueType::Bool: return "bool";
        case ScriptValueType::Text: return "text";
    }
    return "unknown";
}

int ScriptValue::ToInt() const {
    switch (Type()) {
        case ScriptValueType::Int: return std::get<int>(value_);
        case ScriptValueType::Float: return ClampToInt(std::get<double>(value_));
        case ScriptValueType::Bool: return std::get<bool>(value_) ? 1 : 0;
        case ScriptValueType::Text: {
            ScriptValue parsed = ParseLiteral(std::get<std::string>(value_));
            // "12.7" parses to a float and then truncates to 12, "true" gives 1 and "abc" gives 0.
            return parsed.IsText() ? 0 : parsed.ToInt();
        }
    }
    return 0;
}

double ScriptValue::ToFloat() const {
    switch (Type()) {
        case ScriptValueType::Int: return std::get<int>(value_);
        case ScriptValueType::Float: return std::get<double>(value_);
        case ScriptValueType::Bool: return std::get<bool>(value_) ? 1.0 : 0.0;
        case ScriptValueType::Text: {
            ScriptValue parsed = ParseLiteral(std::get<std::string>(value_));
            return parsed.IsText() ? 0.0 : parsed.ToFloat();
        }
    }
    return 0.0;
}

bool ScriptValue::ToBool() const {
    switch (Type()) {
        case ScriptValueType::Int: return std::get<int>(value_) != 0;
        // NaN differs from 0.0 and so counts as true; -0.0 equals it and counts as false.
        case ScriptValueType::Float: return std::get<double>(value_) != 0.0;
        case ScriptValueType::Bool: return std::get<bool>(value_);
        case ScriptValueType::Text: {
            ScriptValue parsed = ParseLiteral(std::get<std::string>(value_));
            return parsed.IsText() ? false : parsed.ToBool();
        }
    }
    return false;
}

std::string ScriptValue::ToText() const {
    switch (Type()) {
        case ScriptValueType::Int: return std::to_string(std::get<int>(value_));
        case ScriptValueType::Float: {
            double value = std::get<double>(value_);
            char buffer[64];
            // Without a precision, to_chars writes the shortest digits that read back as the same
            // double, so 0.1 gives "0.1"; 64 characters are ample for that form.
            auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
            if (error != std::errc()) return "0.0";
            std::string text(buffer, end);
            // The shortest form of 2.0 is "2", which would read back as an int. Infinities and NaN
            // are left as they are written, since ".0" after them would mean nothing.
            if (std::isfinite(value) && text.find_first_of(".e") == std::string::npos) {
                text += ".0";
            }
            return text;
        }
        case ScriptValueType::Bool: return std::get<bool>(value_) ? "true" : "false";
        case ScriptValueType::Text: return std::get<std::string>(value_);
    }
    return {};
}

nlohmann::json ScriptValue::ToJson() const {
    // The held alternative picks the JSON type, so a float 2.0 becomes a JSON float and not an
    // integer.
    return std::visit([](const auto& value) { return nlohmann::json(value); }, value_);
}

std::optional<ScriptValue> ScriptValue::FromJson(const nlohmann::json& json) {
    switch (json.type()) {
        // Integers come in two kinds: ToJson makes a signed one from an int, while the JSON parser
        // stores a number without a minus sign as unsigned. Both have to be accepted for a value
        // to survive being saved as text and parsed again.
        case nlohmann::json::value_t::number_integer: {
            auto value = json.get<std::int64_t>();
            if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
                return std::nullopt;
            }
            return ScriptValue(static_cast<int>(value));
        }
        case nlohmann::json::value_t::number_unsigned: {
            auto value = json.get<std::uint64_t>();
            // The limit is cast so that both sides are unsigned; there is no lower bound to test
            // in this case.
            if (value > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
                return std::nullopt;
            }
            return ScriptValue(static_cast<int>(value));
        }
        case nlohmann::json::value_t::number_float: return ScriptValue(json.get<double>());
        case nlohmann::json::value_t::boolean: return ScriptValue(json.get<bool>());
        case nlohmann::json::value_t::string: return ScriptValue(json.get<std::string>());
        default: return std::nullopt;
    }
}

}  // namespace orvane
