/*
 * Compiles text into a shared expression tree once, then evaluates it any number of times against
 * the caller's variables and functions. Each evaluation builds a fresh evaluator, so the
 * expression itself stays unchanged between runs.
 */
#include "platform/vn/Expression.h"

#include <algorithm>

#include "platform/vn/ExpressionEvaluator.h"
#include "platform/vn/ExpressionNode.h"
#include "platform/vn/ExpressionParser.h"

namespace orvane {

Expression Expression::Compile(std::string_view text, ExpressionLocation where) {
    Expression expression;
    // Parsing comes first because `where` is moved from below.
    expression.root_ = ExpressionParser::Parse(text, where);
    expression.text_ = std::string(text);
    expression.where_ = std::move(where);
    const auto& statements = expression.root_->children;
    // Only the root's direct children, the statements, are checked for assignments.
    expression.hasAssignments_ = std::any_of(statements.begin(), statements.end(), [](const auto& node) {
        return node->kind == ExpressionNode::Kind::Assignment;
    });
    return expression;
}

ScriptValue Expression::Evaluate(ScriptVariables& variables, const ScriptFunctions& functions) const {
    if (!root_) throw ExpressionError("empty expression", where_, 1);
    return ExpressionEvaluator(variables, functions, where_).Evaluate(*root_);
}

bool Expression::EvaluateCondition(ScriptVariables& variables,
                                   const ScriptFunctions& functions) const {
    if (!root_) throw ExpressionError("empty expression", where_, 1);
    ExpressionEvaluator evaluator(variables, functions, where_);
    ScriptValue value = evaluator.Evaluate(*root_);
    // Text is refused here with its own message, so the empty spelling passed to Truth never shows
    // up.
    if (value.IsText()) throw ExpressionError("a condition must give a bool, got text", where_, 1);
    return evaluator.Truth(value, "", 1);
}

}  // namespace orvane
