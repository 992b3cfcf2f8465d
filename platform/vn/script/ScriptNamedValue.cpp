/*
 * Splits at the last dot: `a.b.c` gives `a.b` and `c`, and `.label` an empty name.
 */
#include "platform/vn/script/ScriptNamedValue.h"

namespace orvane {

ScriptNamedValue ScriptNamedValue::Split(std::string_view text) {
    const size_t dot = text.rfind('.');
    if (dot == std::string_view::npos) return {text, {}, false};
    return {text.substr(0, dot), text.substr(dot + 1), true};
}

}  // namespace orvane
