/*
 * Puts the place and the message of a parse problem on one line of text.
 */
#include "platform/vn/script/ScriptParseError.h"

#include <fmt/format.h>

namespace orvane {

std::string ScriptParseError::ToString() const {
    return fmt::format("{}:{}:{}: {}", file, line, column, message);
}

}  // namespace orvane
