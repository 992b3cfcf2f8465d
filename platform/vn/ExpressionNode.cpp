/*
 * Maps each expression operator to the way it is written in a script, so that error messages can
 * quote it.
 */
#include "platform/vn/ExpressionNode.h"

namespace orvane {

// Returns string literals, so the pointer stays valid for the whole run and nobody frees it.
// Negate and Subtract both give "-", so the spelling does not identify the operator.
const char* Spelling(ExpressionOperator op) {
    switch (op) {
        case ExpressionOperator::None: return "";
        case ExpressionOperator::Not: return "!";
        case ExpressionOperator::Negate: return "-";
        case ExpressionOperator::Multiply: return "*";
        case ExpressionOperator::Divide: return "/";
        case ExpressionOperator::Add: return "+";
        case ExpressionOperator::Subtract: return "-";
        case ExpressionOperator::Less: return "<";
        case ExpressionOperator::LessEqual: return "<=";
        case ExpressionOperator::Greater: return ">";
        case ExpressionOperator::GreaterEqual: return ">=";
        case ExpressionOperator::Equal: return "==";
        case ExpressionOperator::NotEqual: return "!=";
        case ExpressionOperator::And: return "&&";
        case ExpressionOperator::Or: return "||";
        case ExpressionOperator::Assign: return "=";
        case ExpressionOperator::AddAssign: return "+=";
        case ExpressionOperator::SubtractAssign: return "-=";
        case ExpressionOperator::Increment: return "++";
        case ExpressionOperator::Decrement: return "--";
    }
    // Reached only by a value outside the enumerators.
    return "";
}

}  // namespace orvane
