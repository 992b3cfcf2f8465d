/*
 * Holds the script functions by name and calls them, with helpers that check an argument list.
 * Call passes the arguments on unchecked, so count and types are up to the function called. Failed
 * checks throw ScriptFunctionError with a message that names the function.
 */
#include "platform/vn/ScriptFunctions.h"

#include <fmt/format.h>

namespace orvane {

namespace {

// `index` counts from 0 but the message from 1, so index 0 reads "argument 1 of ...". The index
// must be valid, which the callers ensure by using at() first.
[[noreturn]] void ThrowWrongType(std::string_view name, const std::vector<ScriptValue>& arguments,
                                 size_t index, std::string_view expected) {
    throw ScriptFunctionError(fmt::format("argument {} of '{}' must be {}, got {}", index + 1, name,
                                          expected, arguments[index].TypeName()));
}

}  // namespace

// Registering a name again replaces its function.
void ScriptFunctions::Register(std::string name, Function function) {
    functions_[std::move(name)] = std::move(function);
}

bool ScriptFunctions::Contains(std::string_view name) const {
    return functions_.contains(name);
}

ScriptValue ScriptFunctions::Call(std::string_view name,
                                  const std::vector<ScriptValue>& arguments) const {
    auto found = functions_.find(name);
    // A name registered with an empty function is reported as unknown instead of being invoked.
    if (found == functions_.end() || !found->second) {
        throw ScriptFunctionError(fmt::format("unknown function '{}'", name));
    }
    return found->second(arguments);
}

// The count must match exactly. With 1 expected and 3 given the message ends "takes 1 argument,
// got 3"; the plural is used from 2 up.
void ScriptFunctions::CheckArity(std::string_view name, size_t given, size_t expected) {
    if (given == expected) return;
    if (expected == 0) {
        throw ScriptFunctionError(fmt::format("'{}' takes no arguments, got {}", name, given));
    }
    throw ScriptFunctionError(fmt::format("'{}' takes {} argument{}, got {}", name, expected,
                                          expected == 1 ? "" : "s", given));
}

int ScriptFunctions::IntArgument(std::string_view name, const std::vector<ScriptValue>& arguments,
                                 size_t index) {
    // An index past the end throws std::out_of_range rather than ScriptFunctionError, so check the
    // arity before reading arguments.
    const ScriptValue& value = arguments.at(index);
    if (!value.IsInt()) ThrowWrongType(name, arguments, index, "int");
    return std::get<int>(value.Variant());
}

// Accepts whatever IsNumber does and converts it, while the other helpers take exactly one type
// and convert nothing.
double ScriptFunctions::FloatArgument(std::string_view name,
                                      const std::vector<ScriptValue>& arguments, size_t index) {
    const ScriptValue& value = arguments.at(index);
    if (!value.IsNumber()) ThrowWrongType(name, arguments, index, "a number");
    return value.ToFloat();
}

bool ScriptFunctions::BoolArgument(std::string_view name, const std::vector<ScriptValue>& arguments,
                                   size_t index) {
    const ScriptValue& value = arguments.at(index);
    if (!value.IsBool()) ThrowWrongType(name, arguments, index, "bool");
    return std::get<bool>(value.Variant());
}

// Returns a copy, so the text does not depend on the argument list staying alive.
std::string ScriptFunctions::TextArgument(std::string_view name,
                                          const std::vector<ScriptValue>& arguments,
                                          size_t index) {
    const ScriptValue& value = arguments.at(index);
    if (!value.IsText()) ThrowWrongType(name, arguments, index, "text");
    return std::get<std::string>(value.Variant());
}

}  // namespace orvane
