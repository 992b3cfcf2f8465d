/*
 * Keeps a process-wide list of command factories and looks them up by name. The list is reached
 * through TheRegistry(), which adds the engine's commands on first use, so a later registration
 * under one of their aliases finds the entry and overwrites it. Reset() empties the list and adds
 * them again.
 */
#include "platform/vn/commands/CommandRegistry.h"

#include <algorithm>

#include "platform/engine/StaticState.h"
#include "platform/vn/commands/EngineCommands.h"

namespace orvane {

namespace {
struct Entry {
    std::string alias;
    std::string className;
    CommandRegistry::Factory factory;
};

struct Registry {
    std::vector<Entry> entries;
    bool engineCommandsAdded = false;
};

Registry& TheRegistry() {
    static Registry registry;
    if (!registry.engineCommandsAdded) {
        // Set before registering: RegisterEngineCommands() comes back here through Add(), and
        // would recurse without end if the flag were still false.
        registry.engineCommandsAdded = true;
        RegisterEngineCommands();
    }
    return registry;
}

const bool registered = StaticState::OnReset([] { CommandRegistry::Reset(); });

// All aliases are tried before any class name, so a name that is one entry's alias and another's
// class finds the alias. The pointer goes into the vector and holds only until an entry is added
// or the list is cleared.
const Entry* Find(std::string_view name) {
    auto& entries = TheRegistry().entries;
    auto byAlias = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.alias == name; });
    if (byAlias != entries.end()) return &*byAlias;
    auto byClass = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.className == name; });
    return byClass != entries.end() ? &*byClass : nullptr;
}
}  // namespace

void CommandRegistry::Add(std::string alias, std::string className, Factory factory) {
    (void)registered;
    auto& entries = TheRegistry().entries;
    auto existing = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.alias == alias; });
    if (existing != entries.end()) {
        // Overwritten in place, so the alias keeps its position in Aliases() and stays unique.
        existing->className = std::move(className);
        existing->factory = std::move(factory);
        return;
    }
    entries.push_back({std::move(alias), std::move(className), std::move(factory)});
}

bool CommandRegistry::Contains(std::string_view aliasOrClass) { return Find(aliasOrClass) != nullptr; }

std::unique_ptr<Command> CommandRegistry::Create(std::string_view aliasOrClass) {
    const auto* entry = Find(aliasOrClass);
    return entry ? entry->factory() : nullptr;
}

std::string CommandRegistry::ResolveAlias(std::string_view aliasOrClass) {
    const auto* entry = Find(aliasOrClass);
    return entry ? entry->alias : std::string();
}

std::string CommandRegistry::ClassNameOf(std::string_view alias) {
    const auto* entry = Find(alias);
    return entry ? entry->className : std::string();
}

std::vector<std::string> CommandRegistry::Aliases() {
    std::vector<std::string> aliases;
    for (const auto& entry : TheRegistry().entries) aliases.push_back(entry.alias);
    return aliases;
}

void CommandRegistry::Reset() {
    auto& registry = TheRegistry();
    registry.entries.clear();
    // Called directly because the flag is already true and TheRegistry() would not refill the
    // list.
    RegisterEngineCommands();
}

}  // namespace orvane
