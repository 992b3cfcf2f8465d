#pragma once
// Parses an expression's text into nodes. Internal; use Expression::Compile.
//
// Precedence, lowest first: statements separated by ';' (an assignment `x = e`, `x += e`,
// `x -= e`, `x++`, `x--`, or an expression), then `||`, `&&`, `== !=`, `< > <= >=`, `+ -`,
// `* /`, unary `! -`, and literals, variables, calls and parentheses. Binary operators group
// from the left.
#include <memory>
#include <string_view>

#include "platform/vn/ExpressionError.h"
#include "platform/vn/ExpressionNode.h"

namespace orvane {

class ExpressionParser {
public:
    // Deep enough for any script; bounds the recursion of parsing and of evaluation.
    static constexpr int kMaxDepth = 200;

    // Gives a Sequence node of at least one statement. Throws ExpressionError.
    static std::unique_ptr<const ExpressionNode> Parse(std::string_view text,
                                                       const ExpressionLocation& where);
};

}  // namespace orvane
