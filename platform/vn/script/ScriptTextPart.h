#pragma once
// A piece of printed or quoted text: plain text, or the source of an `{expression}` to interpolate.
#include <string_view>

namespace orvane {

struct ScriptTextPart {
    // Plain text has its escapes resolved; an expression is the text between its braces, as written.
    std::string_view text;
    bool isExpression = false;

    bool operator==(const ScriptTextPart&) const = default;
};

}  // namespace orvane
