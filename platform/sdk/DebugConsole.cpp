/*
 * Runs developer commands typed as text. Execute cuts the line into words, finds the command named
 * by the first, converts the rest to the declared parameter types and only then calls the command;
 * a problem at any step ends the run with a failed result holding one line. Registered commands
 * live in one vector in registration order, which Find searches ignoring case. The built-in help
 * is not in that vector, so Register, Execute and ListCommands each treat it separately.
 */
#include "platform/sdk/DebugConsole.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <optional>

#include "platform/engine/AsciiText.h"
#include "platform/engine/Log.h"

namespace orvane {

namespace {

// Supplies only the name and the usage text. It has nothing to run, so Register would refuse it;
// Execute answers help itself.
ConsoleCommand HelpCommand() { return {"help", "List the commands", {}, nullptr}; }

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Splits a line into words; none when a quote is left open.
std::optional<std::vector<std::string>> Split(std::string_view line) {
    std::vector<std::string> words;
    size_t i = 0;
    while (true) {
        while (i < line.size() && IsSpace(line[i])) ++i;
        // White space has just been skipped, so trailing blanks add no empty word.
        if (i == line.size()) return words;
        std::string word;
        // A quote is special only at the start of a word: ab"c d" gives the two words ab"c and d".
        // An empty pair of quotes gives an empty argument.
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                // A backslash before any other character stays as typed, so "C:\dir" keeps it. An
                // escaped quote does not close the word, so "a\" counts as left open.
                if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) c = line[i++];
                word += c;
            }
            if (!closed) return std::nullopt;
        } else {
            while (i < line.size() && !IsSpace(line[i])) word += line[i++];
        }
        words.push_back(std::move(word));
    }
}

std::optional<ConsoleValue> ParseValue(const std::string& text, ConsoleParameterType type) {
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    // std::from_chars takes a minus sign but no plus, so a leading plus is stepped over here and
    // +5 reads as 5.
    if ((type == ConsoleParameterType::Int || type == ConsoleParameterType::Float) && begin != end && *begin == '+') ++begin;
    switch (type) {
        case ConsoleParameterType::String: return ConsoleValue(text);
        case ConsoleParameterType::Int: {
            int value = 0;
            auto [stop, error] = std::from_chars(begin, end, value);
            // The whole word must be used up: 12abc stops early and is refused, as are an empty
            // word, a lone plus and 3000000000, which overflows a 32-bit int.
            if (begin == end || error != std::errc() || stop != end) return std::nullopt;
            return ConsoleValue(value);
        }
        case ConsoleParameterType::Float: {
            float value = 0;
            auto [stop, error] = std::from_chars(begin, end, value);
            // std::from_chars also accepts inf and nan, so the finite test is what keeps them away
            // from commands.
            if (begin == end || error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
            return ConsoleValue(value);
        }
        case ConsoleParameterType::Bool: {
            if (EqualsIgnoringAsciiCase(text, "true") || text == "1") return ConsoleValue(true);
            if (EqualsIgnoringAsciiCase(text, "false") || text == "0") return ConsoleValue(false);
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// Formats the parameters for the wrong-count message, as in "souls: int, name: string"; Usage has
// its own bracketed form.
std::string Signature(const ConsoleCommand& command) {
    std::string text;
    for (size_t i = 0; i < command.parameters.size(); ++i) {
        if (i > 0) text += ", ";
        text += command.parameters[i].name + ": " + std::string(ToString(command.parameters[i].type));
    }
    return text;
}

}  // namespace

std::string_view ToString(ConsoleParameterType type) {
    switch (type) {
        case ConsoleParameterType::String: return "string";
        case ConsoleParameterType::Int: return "int";
        case ConsoleParameterType::Float: return "float";
        case ConsoleParameterType::Bool: return "bool";
    }
    return "string";
}

bool DebugConsole::Register(ConsoleCommand command) {
    // Split ends an unquoted word at white space, so a name containing some could not be typed
    // plainly.
    if (command.name.empty() || std::any_of(command.name.begin(), command.name.end(), IsSpace)) {
        Log::Error("Console command name '" + command.name + "' is not valid");
        return false;
    }
    if (!command.run) {
        Log::Error("Console command '" + command.name + "' has nothing to run");
        return false;
    }
    // Find sees only registered commands, so help needs its own test; it ignores case too, and
    // Help or HELP is refused.
    if (Find(command.name) || EqualsIgnoringAsciiCase(command.name, HelpCommand().name)) {
        Log::Error("Console command '" + command.name + "' is already registered");
        return false;
    }
    // Growing the vector can move its elements, which invalidates pointers returned earlier by
    // Find.
    commands_.push_back(std::move(command));
    return true;
}

bool DebugConsole::Unregister(std::string_view name) {
    auto found = std::find_if(commands_.begin(), commands_.end(),
                              [&](const ConsoleCommand& c) { return EqualsIgnoringAsciiCase(c.name, name); });
    if (found == commands_.end()) return false;
    // Erasing keeps the order of the others but shifts the later ones down, so pointers from Find
    // to this or a later command no longer hold.
    commands_.erase(found);
    return true;
}

// The result points into commands_: use it before the next Register or Unregister, and don't store
// it. Null means no such command, and help gives null as well.
const ConsoleCommand* DebugConsole::Find(std::string_view name) const {
    auto found = std::find_if(commands_.begin(), commands_.end(),
                              [&](const ConsoleCommand& c) { return EqualsIgnoringAsciiCase(c.name, name); });
    return found != commands_.end() ? &*found : nullptr;
}

ConsoleResult DebugConsole::Execute(std::string_view line) {
    auto fail = [](std::string text) { return ConsoleResult{false, {std::move(text)}}; };
    auto words = Split(line);
    if (!words) return fail("Unclosed quote in: " + std::string(line));
    // A blank line is a success with no output.
    if (words->empty()) return {};

    const std::string& name = words->front();
    // Tested before arguments are counted, so help followed by extra words still lists the
    // commands.
    if (EqualsIgnoringAsciiCase(name, HelpCommand().name)) return ConsoleResult{true, ListCommands()};
    const ConsoleCommand* command = Find(name);
    if (!command) return fail("Unknown command '" + name + "'. Type 'help' to list the commands.");

    // The first word is the command name. AddSouls typed alone, with one int parameter souls,
    // gives 0 against 1 and reports: 'AddSouls' takes 1 argument (souls: int), got 0.
    size_t given = words->size() - 1;
    if (given != command->parameters.size()) {
        size_t expected = command->parameters.size();
        std::string takes = "'" + command->name + "' takes " + std::to_string(expected) +
                            (expected == 1 ? " argument" : " arguments");
        if (expected > 0) takes += " (" + Signature(*command) + ")";
        return fail(takes + ", got " + std::to_string(given) + ".");
    }
    // All arguments are converted before the command starts, so a bad last argument leaves nothing
    // half done. Argument i is word i + 1.
    std::vector<ConsoleValue> values;
    for (size_t i = 0; i < given; ++i) {
        const auto& parameter = command->parameters[i];
        auto value = ParseValue((*words)[i + 1], parameter.type);
        if (!value) {
            return fail("'" + command->name + "': argument '" + parameter.name + "' must be " +
                        (parameter.type == ConsoleParameterType::Int ? "an " : "a ") +
                        std::string(ToString(parameter.type)) + ", not '" + (*words)[i + 1] + "'.");
        }
        values.push_back(std::move(*value));
    }
    // Copy: the command may unregister itself while it runs.
    auto run = command->run;
    // The failure messages need the name after the run, when the pointer from Find may no longer
    // be valid.
    std::string commandName = command->name;
    try {
        run(values);
    } catch (const std::exception& error) {
        return fail("'" + commandName + "' failed: " + error.what());
    } catch (...) {
        return fail("'" + commandName + "' failed.");
    }
    return {};
}

std::vector<std::string> DebugConsole::ListCommands() const {
    // Help goes through Usage like the rest and reads "help - List the commands".
    std::vector<std::string> lines{Usage(HelpCommand())};
    for (const auto& command : commands_) lines.push_back(Usage(command));
    return lines;
}

std::string DebugConsole::Usage(const ConsoleCommand& command) {
    std::string text = command.name;
    for (const auto& parameter : command.parameters) {
        text += " <" + parameter.name + ":" + std::string(ToString(parameter.type)) + ">";
    }
    // Without a description the dash is left out too.
    if (!command.description.empty()) text += " - " + command.description;
    return text;
}

}  // namespace orvane
