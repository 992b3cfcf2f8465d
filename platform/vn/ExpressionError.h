#pragma once
// A bad expression, found while parsing or evaluating it. what() reads
// "CH1:12: unknown function 'Foo' at column 5"; the script part is left out when the caller gave
// no script, and the line when it gave none (0).
#include <stdexcept>
#include <string>

namespace orvane {

// Where an expression was written, as its caller knows it.
struct ExpressionLocation {
    std::string script;
    int line = 0;
};

class ExpressionError : public std::runtime_error {
public:
    // `column` counts characters (not bytes) from 1 inside the expression's text.
    ExpressionError(std::string message, ExpressionLocation where, int column);

    // The message alone: "unknown function 'Foo'".
    const std::string& Message() const { return message_; }
    const std::string& Script() const { return where_.script; }
    int Line() const { return where_.line; }
    int Column() const { return column_; }

private:
    std::string message_;
    ExpressionLocation where_;
    int column_;
};

}  // namespace orvane
