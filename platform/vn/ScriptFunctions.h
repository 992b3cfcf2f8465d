#pragma once
// The C++ functions scripts may call from expressions, by name (case-sensitive).
//
// Register takes either a variadic function of the argument list, which checks its arguments
// itself, or a typed callable such as bool(std::string) or int(), whose arity and argument types
// are checked before the call. Typed parameters: int (an int only), float or double (an int or a
// float), bool (a bool only), std::string (a text only) and ScriptValue (anything). Registering a
// name again replaces the function, so the game may override the engine's.
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/vn/ScriptValue.h"

namespace orvane {

// A call that cannot be made: unknown name, wrong count or wrong type of arguments.
class ScriptFunctionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ScriptFunctions {
public:
    using Function = std::function<ScriptValue(const std::vector<ScriptValue>&)>;

    void Register(std::string name, Function function);
    template <class F>
    void Register(std::string name, F function);

    bool Contains(std::string_view name) const;
    // Throws ScriptFunctionError; whatever the function itself throws passes through.
    ScriptValue Call(std::string_view name, const std::vector<ScriptValue>& arguments) const;

    // The checks of the typed form, for variadic functions that want the same messages.
    static void CheckArity(std::string_view name, size_t given, size_t expected);
    static int IntArgument(std::string_view name, const std::vector<ScriptValue>& arguments,
                           size_t index);
    static double FloatArgument(std::string_view name, const std::vector<ScriptValue>& arguments,
                                size_t index);
    static bool BoolArgument(std::string_view name, const std::vector<ScriptValue>& arguments,
                             size_t index);
    static std::string TextArgument(std::string_view name,
                                    const std::vector<ScriptValue>& arguments, size_t index);

private:
    template <class T>
    struct Signature : Signature<decltype(&T::operator())> {};
    template <class R, class... A>
    struct Signature<R (*)(A...)> {
        using Result = R;
        using Arguments = std::tuple<std::decay_t<A>...>;
    };
    template <class R, class... A>
    struct Signature<R(A...)> : Signature<R (*)(A...)> {};
    template <class C, class R, class... A>
    struct Signature<R (C::*)(A...)> : Signature<R (*)(A...)> {};
    template <class C, class R, class... A>
    struct Signature<R (C::*)(A...) const> : Signature<R (*)(A...)> {};
    template <class C, class R, class... A>
    struct Signature<R (C::*)(A...) noexcept> : Signature<R (*)(A...)> {};
    template <class C, class R, class... A>
    struct Signature<R (C::*)(A...) const noexcept> : Signature<R (*)(A...)> {};

    template <class T>
    static T Argument(std::string_view name, const std::vector<ScriptValue>& arguments,
                      size_t index);

    template <class F, class Tuple, size_t... I>
    static Function Typed(std::string name, F function, std::index_sequence<I...>);

    // Lets calls look names up without building a string each time.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };

    std::unordered_map<std::string, Function, NameHash, std::equal_to<>> functions_;
};

template <class T>
T ScriptFunctions::Argument(std::string_view name, const std::vector<ScriptValue>& arguments,
                            size_t index) {
    if constexpr (std::is_same_v<T, int>) {
        return IntArgument(name, arguments, index);
    } else if constexpr (std::is_same_v<T, double> || std::is_same_v<T, float>) {
        return static_cast<T>(FloatArgument(name, arguments, index));
    } else if constexpr (std::is_same_v<T, bool>) {
        return BoolArgument(name, arguments, index);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return TextArgument(name, arguments, index);
    } else if constexpr (std::is_same_v<T, ScriptValue>) {
        return arguments[index];
    } else {
        static_assert(sizeof(T) == 0, "script functions take int, float, bool, text or ScriptValue");
    }
}

template <class F, class Tuple, size_t... I>
ScriptFunctions::Function ScriptFunctions::Typed(std::string name, F function,
                                                 std::index_sequence<I...>) {
    return [name = std::move(name), function = std::move(function)](
               const std::vector<ScriptValue>& arguments) mutable -> ScriptValue {
        CheckArity(name, arguments.size(), sizeof...(I));
        // Braces convert left to right, so the first bad argument is the one reported.
        Tuple converted{Argument<std::tuple_element_t<I, Tuple>>(name, arguments, I)...};
        return ScriptValue(std::apply(function, std::move(converted)));
    };
}

template <class F>
void ScriptFunctions::Register(std::string name, F function) {
    if constexpr (std::is_invocable_r_v<ScriptValue, F&, const std::vector<ScriptValue>&>) {
        Register(std::move(name), Function(std::move(function)));
    } else {
        using Traits = Signature<std::remove_pointer_t<std::decay_t<F>>>;
        using Result = typename Traits::Result;
        static_assert(std::is_constructible_v<ScriptValue, Result> && !std::is_void_v<Result>,
                      "script functions return int, float, bool, text or ScriptValue");
        using Arguments = typename Traits::Arguments;
        auto typed = Typed<F, Arguments>(
            name, std::move(function), std::make_index_sequence<std::tuple_size_v<Arguments>>{});
        Register(std::move(name), std::move(typed));
    }
}

}  // namespace orvane
