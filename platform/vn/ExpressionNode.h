#pragma once
// The parsed form of an expression, built once and evaluated many times. Internal.
#include <memory>
#include <string>
#include <vector>

#include "platform/vn/ScriptValue.h"

namespace orvane {

enum class ExpressionOperator {
    None,
    Not,
    Negate,
    Multiply,
    Divide,
    Add,
    Subtract,
    Less,
    LessEqual,
    Greater,
    GreaterEqual,
    Equal,
    NotEqual,
    And,
    Or,
    Assign,
    AddAssign,
    SubtractAssign,
    Increment,
    Decrement,
};

// "+", "&&", "++": how the operator is written, for messages.
const char* Spelling(ExpressionOperator op);

struct ExpressionNode {
    enum class Kind {
        Literal,     // value
        Variable,    // name
        Call,        // name(children...)
        Unary,       // op children[0]
        Binary,      // children[0] op children[1]
        Assignment,  // name op children[0] (no child for ++ and --)
        Sequence,    // children evaluated in order; the last one's value is the result
    };

    Kind kind = Kind::Literal;
    ExpressionOperator op = ExpressionOperator::None;
    int column = 1;
    int depth = 1;
    ScriptValue value;
    std::string name;
    std::vector<std::unique_ptr<const ExpressionNode>> children;
};

}  // namespace orvane
