/*
 * Turns the text of a script argument into a typed parameter value. Bind() parses a literal
 * straight away, while a value with expressions is kept as compiled parts that Resolve()
 * evaluates, joins and parses on each call. Both ways end in TypedParameter::ParseItems, which
 * picks the converter for the type at compile time. The assigned flag and the stored value are
 * separate: a bound dynamic parameter counts as assigned but holds no value until it is resolved.
 */
#include "platform/vn/commands/CommandParameter.h"

#include <charconv>
#include <cmath>

#include "platform/engine/AsciiText.h"
#include "platform/vn/ScriptFunctions.h"
#include "platform/vn/ScriptVariables.h"
#include "platform/vn/commands/Command.h"
#include "platform/vn/commands/CommandParameters.h"

namespace orvane {

// Only the address is handed over here, as the derived part that holds the value is not built yet.
CommandParameter::CommandParameter(Command& owner, std::string id, std::string alias, ParameterOptions options)
    : id_(std::move(id)), alias_(std::move(alias)), options_(options) {
    owner.AddParameter(*this);
}

void CommandParameter::Bind(const ScriptArgument& argument, const ExpressionLocation& where) {
    Unassign();
    raw_ = std::string(argument.raw);
    kind_ = argument.kind;
    if (!argument.hasExpression) {
        std::vector<std::string> items;
        items.reserve(argument.items.size());
        for (const auto& item : argument.items) items.emplace_back(item.Text());
        Parse(items);
        return;
    }
    for (const auto& item : argument.items) {
        std::vector<Part> parts;
        for (const auto& part : item.parts) {
            if (part.isExpression) {
                parts.push_back({std::string(part.text), Expression::Compile(part.text, where)});
            } else {
                parts.push_back({std::string(part.text), std::nullopt});
            }
        }
        dynamicItems_.push_back(std::move(parts));
    }
    assigned_ = true;
}

// The text stays one item and is not split at commas, so "a,b" gives a string list one element,
// and an integer list rejects it.
void CommandParameter::AssignText(std::string_view text) {
    Unassign();
    raw_ = std::string(text);
    Parse({raw_});
}

void CommandParameter::Resolve(ScriptVariables& variables, const ScriptFunctions& functions) {
    if (dynamicItems_.empty()) return;
    std::vector<std::string> items;
    items.reserve(dynamicItems_.size());
    for (const auto& parts : dynamicItems_) {
        // The parts of one item join into one text: "Pic" followed by an expression yielding 3
        // becomes "Pic3".
        std::string text;
        for (const auto& part : parts) {
            text += part.expression ? part.expression->Evaluate(variables, functions).ToText() : part.text;
        }
        items.push_back(std::move(text));
    }
    // Cleared only after every expression has been evaluated: a failing expression keeps the last
    // value, while a failing parse leaves none. The compiled parts stay in either case for the
    // next call.
    ClearValue();
    ParseItems(items, kind_);
}

void CommandParameter::Unassign() {
    assigned_ = false;
    raw_.clear();
    dynamicItems_.clear();
    ClearValue();
}

void CommandParameter::Parse(const std::vector<std::string>& items) {
    try {
        ParseItems(items, kind_);
    } catch (const std::invalid_argument& error) {
        // A rejected literal leaves the parameter unassigned before the error is passed on with
        // the script name added.
        Unassign();
        throw std::invalid_argument("Parameter '" + ScriptName() + "': " + error.what());
    }
    assigned_ = true;
}

namespace parameter_parsing {

// Undoes the split into items for single values, so {"a", "b"} becomes "a,b" again.
std::string Text(const std::vector<std::string>& items) {
    std::string text;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i) text += ',';
        text += items[i];
    }
    return text;
}

bool Boolean(const std::string& text) {
    if (EqualsIgnoringAsciiCase(text, "true")) return true;
    if (EqualsIgnoringAsciiCase(text, "false")) return false;
    throw std::invalid_argument("'" + text + "' is not a boolean");
}

int Integer(const std::string& text) {
    int value = 0;
    // from_chars stops at the first character it can't use, so the end check rejects "12a"; a
    // value outside int comes back as an error.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        throw std::invalid_argument("'" + text + "' is not an integer");
    }
    return value;
}

float Decimal(const std::string& text) {
    float value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also reads "inf" and "nan", which the finite check turns away.
    if (error != std::errc() || end != text.data() + text.size() || text.empty() || !std::isfinite(value)) {
        throw std::invalid_argument("'" + text + "' is not a number");
    }
    return value;
}

NamedText Named(const std::string& text) {
    auto split = ScriptNamedValue::Split(text);
    NamedText named{std::string(split.name), std::nullopt};
    if (split.hasValue) named.value = std::string(split.value);
    return named;
}

NamedInteger NamedInt(const std::string& text) {
    auto split = ScriptNamedValue::Split(text);
    NamedInteger named{std::string(split.name), std::nullopt};
    // A value part that is present but empty leaves the number unset instead of failing in
    // Integer.
    if (split.hasValue && !split.value.empty()) named.value = Integer(std::string(split.value));
    return named;
}

}  // namespace parameter_parsing

template <class T>
void TypedParameter<T>::ParseItems(const std::vector<std::string>& items, ScriptArgumentKind) {
    using namespace parameter_parsing;
    if constexpr (std::is_same_v<T, std::string>) {
        value_ = Text(items);
    } else if constexpr (std::is_same_v<T, bool>) {
        value_ = Boolean(Text(items));
    } else if constexpr (std::is_same_v<T, int>) {
        value_ = Integer(Text(items));
    } else if constexpr (std::is_same_v<T, float>) {
        value_ = Decimal(Text(items));
    } else if constexpr (std::is_same_v<T, NamedText>) {
        value_ = Named(Text(items));
    } else if constexpr (std::is_same_v<T, NamedInteger>) {
        value_ = NamedInt(Text(items));
    } else {
        T list;
        for (const auto& item : items) {
            using Element = typename T::value_type;
            // An empty item counts as 0 in a decimal list, so {"87", "", "50"} gives 87, 0, 50; in
            // an integer list it throws.
            if constexpr (std::is_same_v<Element, std::string>) list.push_back(item);
            else if constexpr (std::is_same_v<Element, int>) list.push_back(Integer(item));
            else if constexpr (std::is_same_v<Element, float>) list.push_back(item.empty() ? 0.0f : Decimal(item));
            else list.push_back(Named(item));
        }
        value_ = std::move(list);
    }
}

// ParseItems is defined in this source file, so a type used elsewhere needs its instantiation here
// or the program does not link.
template class TypedParameter<std::string>;
template class TypedParameter<bool>;
template class TypedParameter<int>;
template class TypedParameter<float>;
template class TypedParameter<NamedText>;
template class TypedParameter<NamedInteger>;
template class TypedParameter<std::vector<std::string>>;
template class TypedParameter<std::vector<int>>;
template class TypedParameter<std::vector<float>>;
template class TypedParameter<std::vector<NamedText>>;

}  // namespace orvane
