/*
 * Builds the exception that reports a bad expression, composing its full message from the place
 * and the bare message.
 */
#include "platform/vn/ExpressionError.h"

#include <fmt/format.h>

namespace orvane {

namespace {

std::string Describe(const std::string& message, const ExpressionLocation& where, int column) {
    std::string prefix;
    // A line number given without a script name is dropped.
    if (!where.script.empty()) {
        prefix = where.line > 0 ? fmt::format("{}:{}: ", where.script, where.line)
                                : fmt::format("{}: ", where.script);
    }
    return fmt::format("{}{} at column {}", prefix, message, column);
}

}  // namespace

// The base is initialised first, so Describe reads both arguments before they are moved into the
// members.
ExpressionError::ExpressionError(std::string message, ExpressionLocation where, int column)
    : std::runtime_error(Describe(message, where, column)),
      message_(std::move(message)),
      where_(std::move(where)),
      column_(column) {}

}  // namespace orvane
