#pragma once
// Script commands by alias. The engine registers its commands first; a game class registered
// under the same alias replaces the engine's command (and may derive from it to reuse it).
// Lookup tries the alias, then the class name.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vn/commands/Command.h"

namespace orvane {

class CommandRegistry {
public:
    using Factory = std::function<std::unique_ptr<Command>()>;

    template <class T>
    static void Register(std::string alias, std::string className) {
        Add(std::move(alias), std::move(className), [] { return std::make_unique<T>(); });
    }
    static void Add(std::string alias, std::string className, Factory factory);

    static bool Contains(std::string_view aliasOrClass);
    // Null when nothing is registered under the name.
    static std::unique_ptr<Command> Create(std::string_view aliasOrClass);
    // The alias a name resolves to ("" when unknown).
    static std::string ResolveAlias(std::string_view aliasOrClass);
    static std::string ClassNameOf(std::string_view alias);
    static std::vector<std::string> Aliases();

    // Back to the engine's own commands only.
    static void Reset();
};

}  // namespace orvane
