#pragma once
// Splits an expression's text into tokens. Internal to the expression parser.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vn/ExpressionError.h"

namespace orvane {

enum class ExpressionTokenKind {
    End,
    Int,
    Float,
    Text,
    True,
    False,
    Identifier,
    LeftParen,
    RightParen,
    Comma,
    Semicolon,
    Not,
    NotEqual,
    Assign,
    Equal,
    Less,
    LessEqual,
    Greater,
    GreaterEqual,
    Plus,
    PlusAssign,
    Increment,
    Minus,
    MinusAssign,
    Decrement,
    Star,
    Slash,
    And,
    Or,
};

struct ExpressionToken {
    ExpressionTokenKind kind = ExpressionTokenKind::End;
    std::string spelling;  // as written; empty for End
    std::string text;      // the value of a text literal, escapes resolved
    std::int64_t integer = 0;  // digits of an Int, up to the int range plus one (for "-2147483648")
    double number = 0.0;
    int column = 1;

    // "'+'" or "the end", for messages.
    std::string Describe() const;
};

class ExpressionLexer {
public:
    // Throws ExpressionError. The last token is always End.
    static std::vector<ExpressionToken> Tokenize(std::string_view text,
                                                 const ExpressionLocation& where);
};

}  // namespace orvane
