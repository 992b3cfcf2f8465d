#pragma once
// The developer console of test builds: commands with typed parameters, run from a text line
//   AddSouls 100
//   ResetBuyChapter "Chapter 2"
// Arguments are separated by white space; double quotes keep one argument together, and inside
// them a backslash before a quote or a backslash stands for that character. Command names match
// ignoring case. Every problem comes back as a clear line, never as an exception.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace orvane {

enum class ConsoleParameterType { String, Int, Float, Bool };

std::string_view ToString(ConsoleParameterType type);

using ConsoleValue = std::variant<std::string, int, float, bool>;

struct ConsoleParameter {
    std::string name;
    ConsoleParameterType type = ConsoleParameterType::String;
};

struct ConsoleCommand {
    std::string name;
    std::string description;
    std::vector<ConsoleParameter> parameters;
    // Receives one value per parameter, of the parameter's type, in order.
    std::function<void(const std::vector<ConsoleValue>&)> run;
};

struct ConsoleResult {
    bool succeeded = true;
    std::vector<std::string> lines;
};

class DebugConsole {
public:
    // False, with nothing registered, when the name is empty, contains white space or is taken
    // ("help" is built in), or when there is nothing to run.
    bool Register(ConsoleCommand command);

    // Typed form: console.Register<int>("AddSouls", "Add souls to balance", {"souls"}, [](int souls) {...});
    template <class... Args>
    bool Register(std::string name, std::string description, std::array<std::string, sizeof...(Args)> parameterNames,
                  std::type_identity_t<std::function<void(Args...)>> run) {
        static_assert((IsParameterType<Args> && ...), "console parameters are std::string, int, float or bool");
        ConsoleCommand command{std::move(name), std::move(description), {}, {}};
        constexpr ConsoleParameterType types[] = {TypeOf<Args>()..., ConsoleParameterType::String};
        for (size_t i = 0; i < sizeof...(Args); ++i) command.parameters.push_back({std::move(parameterNames[i]), types[i]});
        command.run = [run = std::move(run)](const std::vector<ConsoleValue>& values) {
            [&]<size_t... I>(std::index_sequence<I...>) {
                run(std::get<Args>(values[I])...);
            }(std::index_sequence_for<Args...>{});
        };
        return Register(std::move(command));
    }

    bool Unregister(std::string_view name);
    const ConsoleCommand* Find(std::string_view name) const;

    ConsoleResult Execute(std::string_view line);
    // "help" first, then one line per command in registration order:
    // "AddSouls <souls:int> - Add souls to balance".
    std::vector<std::string> ListCommands() const;

    static std::string Usage(const ConsoleCommand& command);

private:
    template <class T>
    static constexpr bool IsParameterType = std::is_same_v<T, std::string> || std::is_same_v<T, int> ||
                                            std::is_same_v<T, float> || std::is_same_v<T, bool>;
    template <class T>
    static constexpr ConsoleParameterType TypeOf() {
        if constexpr (std::is_same_v<T, int>) return ConsoleParameterType::Int;
        else if constexpr (std::is_same_v<T, float>) return ConsoleParameterType::Float;
        else if constexpr (std::is_same_v<T, bool>) return ConsoleParameterType::Bool;
        else return ConsoleParameterType::String;
    }

    std::vector<ConsoleCommand> commands_;
};

}  // namespace orvane
