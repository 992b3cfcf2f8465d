#pragma once
// A script expression, parsed once and evaluated as often as needed:
//
//   auto condition = Expression::Compile("g_TovrenRelationship > 3 && IsFriendly()", {"CH1", 12});
//   if (condition.EvaluateCondition(variables, functions)) ...
//
// The language: int, float ("1.5"), text ("a \"b\"\n" with the escapes \" \\ \n \t) and
// true/false (any case) literals; variables (names of letters, digits and '_'); calls Name(a, b);
// the operators ! - * / + - < > <= >= == != && || and parentheses; and statements separated by
// ';': `x = e`, `x += e`, `x -= e`, `x++`, `x--` or a plain expression. ExpressionEvaluator.h
// has the rules for types. Every failure is an ExpressionError naming the place.
#include <memory>
#include <string>
#include <string_view>

#include "platform/vn/ExpressionError.h"
#include "platform/vn/ScriptFunctions.h"
#include "platform/vn/ScriptValue.h"
#include "platform/vn/ScriptVariables.h"

namespace orvane {

struct ExpressionNode;

class Expression {
public:
    // An empty expression; evaluating it is an error.
    Expression() = default;

    // Throws ExpressionError when the text does not parse.
    static Expression Compile(std::string_view text, ExpressionLocation where = {});

    // The value of the last statement. Assignments before a failing statement stay made.
    ScriptValue Evaluate(ScriptVariables& variables, const ScriptFunctions& functions) const;
    // Evaluate, read as `!` reads its operand: a bool, or a number that is true when not 0.
    bool EvaluateCondition(ScriptVariables& variables, const ScriptFunctions& functions) const;

    const std::string& Text() const { return text_; }
    const ExpressionLocation& Where() const { return where_; }
    bool IsEmpty() const { return root_ == nullptr; }
    // Whether any statement assigns, so conditions can refuse `if:x = 1`.
    bool HasAssignments() const { return hasAssignments_; }

private:
    std::shared_ptr<const ExpressionNode> root_;  // shared: copies are cheap and immutable
    std::string text_;
    ExpressionLocation where_;
    bool hasAssignments_ = false;
};

}  // namespace orvane
