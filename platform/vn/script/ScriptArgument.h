#pragma once
// A parameter value as written in a script: one item, a list `a,b,c`, or keyframes `87|13|50`.
// Each item is a bare token or double-quoted text and may interpolate `{expression}`s, in which
// case the command evaluates it when it runs rather than reading a literal.
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/vn/script/ScriptNamedValue.h"
#include "platform/vn/script/ScriptTextPart.h"

namespace orvane {

enum class ScriptArgumentKind : uint8_t { Single, List, Keyframes };

struct ScriptArgumentItem {
    std::string_view raw;                   // as written, quotes included; empty for `a,,b`
    std::span<const ScriptTextPart> parts;  // no parts for empty text; one plain part for a literal
    bool quoted = false;
    bool hasExpression = false;

    // The literal text (escapes resolved). An item with an expression has no literal text: it
    // returns its raw text, and callers evaluate `parts` instead.
    std::string_view Text() const;
    bool IsEmpty() const { return raw.empty(); }
};

struct ScriptArgument {
    std::string_view raw;  // the whole value as written
    ScriptArgumentKind kind = ScriptArgumentKind::Single;
    bool hasExpression = false;
    std::span<const ScriptArgumentItem> items;  // at least one

    bool IsLiteral() const { return !hasExpression; }
    // The first item's text: the whole value for a single item.
    std::string_view Text() const;
    ScriptNamedValue Named() const { return ScriptNamedValue::Split(Text()); }
};

}  // namespace orvane
