/*
 * Gives the text of an argument from its first item, falling back to an empty view without items
 * or parts.
 */
#include "platform/vn/script/ScriptArgument.h"

namespace orvane {

std::string_view ScriptArgumentItem::Text() const {
    if (hasExpression) return raw;
    return parts.empty() ? std::string_view{} : parts.front().text;
}

std::string_view ScriptArgument::Text() const {
    return items.empty() ? std::string_view{} : items.front().Text();
}

}  // namespace orvane
