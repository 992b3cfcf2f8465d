#pragma once
// Evaluates parsed expressions against the script variables and functions. Internal; use
// Expression::Evaluate.
//
// Types:
// - A variable that is not set reads as int 0, so an unset count compares as 0 and an unset flag
//   is false.
// - `+` joins the text forms when either side is text; otherwise `+ - * /` take ints and floats:
//   int with int stays int (division truncates toward zero), any float makes a float. Division by
//   zero, int overflow and a float beyond the float range are errors.
// - `==` and `!=` compare numbers and bools by value (1 == 1.0, 0 == false) and texts exactly; a
//   text never equals a non-text. `< > <= >=` compare two numbers or two texts.
// - `! && ||` take bools and numbers (0 is false) and give bools; `&&` and `||` skip their right
//   side when the left decides.
// - `x += e` is `x = x + e`; `x++` and `x--` take a number.
#include "platform/vn/ExpressionError.h"
#include "platform/vn/ExpressionNode.h"
#include "platform/vn/ScriptFunctions.h"
#include "platform/vn/ScriptValue.h"
#include "platform/vn/ScriptVariables.h"

namespace orvane {

class ExpressionEvaluator {
public:
    ExpressionEvaluator(ScriptVariables& variables, const ScriptFunctions& functions,
                        const ExpressionLocation& where)
        : variables_(variables), functions_(functions), where_(where) {}

    // Throws ExpressionError.
    ScriptValue Evaluate(const ExpressionNode& node);
    // The truth of a value as `!` sees it; text is an error at `column`.
    bool Truth(const ScriptValue& value, const char* spelling, int column) const;

private:
    ScriptValue Variable(const ExpressionNode& node) const;
    ScriptValue Call(const ExpressionNode& node);
    ScriptValue Unary(const ExpressionNode& node);
    ScriptValue Binary(const ExpressionNode& node);
    ScriptValue Assignment(const ExpressionNode& node);

    ScriptValue Arithmetic(ExpressionOperator op, const char* spelling, const ScriptValue& left,
                           const ScriptValue& right, int column) const;
    bool Equal(const ScriptValue& left, const ScriptValue& right) const;
    bool Order(ExpressionOperator op, const ScriptValue& left, const ScriptValue& right,
               int column) const;

    [[noreturn]] void Fail(std::string message, int column) const;
    [[noreturn]] void CannotApply(const char* spelling, const ScriptValue& left,
                                  const ScriptValue& right, int column) const;

    ScriptVariables& variables_;
    const ScriptFunctions& functions_;
    const ExpressionLocation& where_;
};

}  // namespace orvane
