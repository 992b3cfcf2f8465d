/*
 * Walks an expression tree recursively and computes its value, reading and writing the caller's
 * variables and calling the caller's functions. Evaluate dispatches on the node kind, and the
 * handlers call it again for their operands. Binary operators and compound assignments share
 * Arithmetic, so both follow the same rules for text, ints and floats. Errors are thrown as
 * ExpressionError with the location and a column, mostly that of the failing node.
 */
#include "platform/vn/ExpressionEvaluator.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include <fmt/format.h>

namespace orvane {

namespace {

using Kind = ExpressionNode::Kind;
using Op = ExpressionOperator;

// Int arithmetic is done in 64 bits and checked here before narrowing. Even the largest product,
// -2147483648 * -2147483648 = 2^62, fits in 64 bits.
bool FitsInt(std::int64_t value) {
    return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

}  // namespace

ScriptValue ExpressionEvaluator::Evaluate(const ExpressionNode& node) {
    switch (node.kind) {
        case Kind::Literal: return node.value;
        case Kind::Variable: return Variable(node);
        case Kind::Call: return Call(node);
        case Kind::Unary: return Unary(node);
        case Kind::Binary: return Binary(node);
        case Kind::Assignment: return Assignment(node);
        case Kind::Sequence: {
            ScriptValue last;
            // Each child runs for its effects, and only the last value is kept. A throw ends the
            // loop, so later statements do not run.
            for (const auto& child : node.children) last = Evaluate(*child);
            return last;
        }
    }
    // Reached only when the kind is none of the enumerators. Fail does not return, so no value is
    // needed after it.
    Fail("unknown expression node", node.column);
}

// `spelling` serves only the error message, so that it names the operator the script used.
bool ExpressionEvaluator::Truth(const ScriptValue& value, const char* spelling, int column) const {
    switch (value.Type()) {
        case ScriptValueType::Bool: return std::get<bool>(value.Variant());
        case ScriptValueType::Int:
        case ScriptValueType::Float: return value.ToBool();
        case ScriptValueType::Text: break;
    }
    Fail(fmt::format("cannot apply '{}' to text", spelling), column);
}

ScriptValue ExpressionEvaluator::Variable(const ExpressionNode& node) const {
    const ScriptValue* value = variables_.Find(node.name);
    // Reading an unset variable yields 0 without creating it in the store.
    return value ? *value : ScriptValue(0);
}

ScriptValue ExpressionEvaluator::Call(const ExpressionNode& node) {
    std::vector<ScriptValue> arguments;
    arguments.reserve(node.children.size());
    // Arguments are evaluated left to right and outside the try block, so an error in one of them
    // keeps its own message and column.
    for (const auto& child : node.children) arguments.push_back(Evaluate(*child));
    try {
        return functions_.Call(node.name, arguments);
    } catch (const ExpressionError&) {
        // ExpressionError is also a std::exception. Without this clause the last handler would
        // wrap it again and replace its place with this call's.
        throw;
    } catch (const ScriptFunctionError& error) {
        Fail(error.what(), node.column);
    } catch (const std::exception& error) {
        // Other standard exceptions get the function's name added and the call's column, so
        // callers only have to handle ExpressionError for them.
        Fail(fmt::format("'{}' failed: {}", node.name, error.what()), node.column);
    }
}

ScriptValue ExpressionEvaluator::Unary(const ExpressionNode& node) {
    ScriptValue operand = Evaluate(*node.children[0]);
    if (node.op == Op::Not) return ScriptValue(!Truth(operand, "!", node.column));
    if (operand.IsInt()) {
        // Widened before negating, because -(-2147483648) is 2147483648, which an int cannot hold.
        std::int64_t negated = -std::int64_t{std::get<int>(operand.Variant())};
        if (!FitsInt(negated)) Fail("int overflow in '-'", node.column);
        return ScriptValue(static_cast<int>(negated));
    }
    if (operand.IsFloat()) return ScriptValue(-std::get<double>(operand.Variant()));
    Fail(fmt::format("cannot apply '-' to {}", operand.TypeName()), node.column);
}

ScriptValue ExpressionEvaluator::Binary(const ExpressionNode& node) {
    ScriptValue left = Evaluate(*node.children[0]);
    switch (node.op) {
        case Op::And:
            // The right side is not evaluated once the left decides, so its assignments, calls and
            // errors do not happen. The result is a bool, not the operand: `2 && 3` gives true.
            if (!Truth(left, "&&", node.column)) return ScriptValue(false);
            return ScriptValue(Truth(Evaluate(*node.children[1]), "&&", node.column));
        case Op::Or:
            if (Truth(left, "||", node.column)) return ScriptValue(true);
            return ScriptValue(Truth(Evaluate(*node.children[1]), "||", node.column));
        default: break;
    }
    // From here on both sides are needed, and the left has already been evaluated, so effects
    // happen left to right.
    ScriptValue right = Evaluate(*node.children[1]);
    switch (node.op) {
        case Op::Equal: return ScriptValue(Equal(left, right));
        case Op::NotEqual: return ScriptValue(!Equal(left, right));
        case Op::Less:
        case Op::LessEqual:
        case Op::Greater:
        case Op::GreaterEqual: return ScriptValue(Order(node.op, left, right, node.column));
        default: return Arithmetic(node.op, Spelling(node.op), left, right, node.column);
    }
}

ScriptValue ExpressionEvaluator::Assignment(const ExpressionNode& node) {
    ScriptValue result;
    if (node.op == Op::Assign) {
        result = Evaluate(*node.children[0]);
    } else {
        const ScriptValue* held = variables_.Find(node.name);
        // Copied before the operand is evaluated, so `x += e` adds to the value x held before e
        // ran. An unset variable starts from 0, so `x += 5` stores 5.
        ScriptValue current = held ? *held : ScriptValue(0);
        switch (node.op) {
            case Op::AddAssign:
                result = Arithmetic(Op::Add, "+=", current, Evaluate(*node.children[0]), node.column);
                break;
            case Op::SubtractAssign:
                result = Arithmetic(Op::Subtract, "-=", current, Evaluate(*node.children[0]),
                                    node.column);
                break;
            default: {
                // Without this check "++" on a text would append "1".
                const char* spelling = Spelling(node.op);
                if (!current.IsNumber()) {
                    Fail(fmt::format("cannot apply '{}' to {}", spelling, current.TypeName()),
                         node.column);
                }
                Op op = node.op == Op::Increment ? Op::Add : Op::Subtract;
                // The statement's own spelling is passed on, so 2147483647 with `++` reports an
                // overflow in '++' rather than in '+'.
                result = Arithmetic(op, spelling, current, ScriptValue(1), node.column);
            }
        }
    }
    // Reached only when the value was computed without an error, so a failed assignment leaves the
    // variable as it was.
    variables_.Set(node.name, result);
    return result;
}

// Text joining is tried first, then int arithmetic, then float. The `default` branches stand for
// division, so callers may pass only Add, Subtract, Multiply or Divide.
ScriptValue ExpressionEvaluator::Arithmetic(Op op, const char* spelling, const ScriptValue& left,
                                            const ScriptValue& right, int column) const {
    if (op == Op::Add && (left.IsText() || right.IsText())) {
        return ScriptValue(left.ToText() + right.ToText());
    }
    if (!left.IsNumber() || !right.IsNumber()) CannotApply(spelling, left, right, column);

    if (left.IsInt() && right.IsInt()) {
        std::int64_t a = std::get<int>(left.Variant());
        std::int64_t b = std::get<int>(right.Variant());
        std::int64_t result = 0;
        switch (op) {
            case Op::Add: result = a + b; break;
            case Op::Subtract: result = a - b; break;
            case Op::Multiply: result = a * b; break;
            default:
                if (b == 0) Fail("division by zero", column);
                // C++ division truncates toward zero: 7 / 2 gives 3 and -7 / 2 gives -3.
                result = a / b;
        }
        // Division needs this check too: -2147483648 / -1 is 2147483648, one past the largest int.
        if (!FitsInt(result)) Fail(fmt::format("int overflow in '{}'", spelling), column);
        return ScriptValue(static_cast<int>(result));
    }

    // At least one side is a float, so both are widened: 7 / 2.0 gives 3.5.
    double a = left.ToFloat();
    double b = right.ToFloat();
    double result = 0.0;
    switch (op) {
        case Op::Add: result = a + b; break;
        case Op::Subtract: result = a - b; break;
        case Op::Multiply: result = a * b; break;
        default:
            if (b == 0.0) Fail("division by zero", column);
            result = a / b;
    }
    // An infinity could not be saved, so it is stopped here.
    if (!std::isfinite(result)) Fail(fmt::format("float overflow in '{}'", spelling), column);
    return ScriptValue(result);
}

bool ExpressionEvaluator::Equal(const ScriptValue& left, const ScriptValue& right) const {
    // With a text on either side, ScriptValue's own comparison decides. Other pairs are compared
    // as doubles, which hold every 32-bit int exactly.
    if (left.IsText() || right.IsText()) return left == right;
    return left.ToFloat() == right.ToFloat();
}

// Reduces both kinds of comparison to a sign of -1, 0 or 1, which the switch at the end tests for
// all four operators.
bool ExpressionEvaluator::Order(Op op, const ScriptValue& left, const ScriptValue& right,
                                int column) const {
    int sign = 0;
    if (left.IsNumber() && right.IsNumber()) {
        double a = left.ToFloat();
        double b = right.ToFloat();
        // NaN is neither below nor above anything, so the sign would come out as 0 and make `<=`
        // and `>=` true.
        if (std::isnan(a) || std::isnan(b)) return false;
        sign = a < b ? -1 : (a > b ? 1 : 0);
    } else if (left.IsText() && right.IsText()) {
        // Texts are ordered by byte value, not by language rules: "Z" (90) comes before "a" (97).
        int compared = std::get<std::string>(left.Variant()).compare(std::get<std::string>(right.Variant()));
        sign = compared < 0 ? -1 : (compared > 0 ? 1 : 0);
    } else {
        CannotApply(Spelling(op), left, right, column);
    }
    switch (op) {
        case Op::Less: return sign < 0;
        case Op::LessEqual: return sign <= 0;
        case Op::Greater: return sign > 0;
        default: return sign >= 0;
    }
}

// Single exit for errors found here, which attaches the expression's location to the message.
void ExpressionEvaluator::Fail(std::string message, int column) const {
    throw ExpressionError(std::move(message), where_, column);
}

void ExpressionEvaluator::CannotApply(const char* spelling, const ScriptValue& left,
                                      const ScriptValue& right, int column) const {
    Fail(fmt::format("cannot apply '{}' to {} and {}", spelling, left.TypeName(), right.TypeName()),
         column);
}

}  // namespace orvane
