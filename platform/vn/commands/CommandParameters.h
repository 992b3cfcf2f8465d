/*
 * Holds a parameter's value as an optional of its C++ type, beside free functions that convert
 * item texts into such values. The base class fills and clears the value through the two
 * overrides, and code can assign it with Set(). Readers choose between a default, their own
 * fallback and the bare optional.
 */
#pragma once
// The parameter kinds scripts can write: text, boolean, decimal, integer, named text
// (`name.value`), named integer (`name.5`) and lists of them (`a,b` or keyframes `87|13|50`).
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/vn/commands/CommandParameter.h"

namespace orvane {

struct NamedText {
    std::string name;
    // No value means the script wrote only a name; an empty string means the value part was there
    // with nothing in it.
    std::optional<std::string> value;
    bool operator==(const NamedText&) const = default;
};

struct NamedInteger {
    std::string name;
    std::optional<int> value;
    bool operator==(const NamedInteger&) const = default;
};

namespace parameter_parsing {
std::string Text(const std::vector<std::string>& items);
bool Boolean(const std::string& text);
int Integer(const std::string& text);
float Decimal(const std::string& text);
NamedText Named(const std::string& text);
NamedInteger NamedInt(const std::string& text);
}  // namespace parameter_parsing

template <class T>
class TypedParameter : public CommandParameter {
public:
    using CommandParameter::CommandParameter;
    using ValueType = T;

    // The assigned value; the type's default when unassigned.
    const T& Value() const { return value_ ? *value_ : Default(); }
    T ValueOr(T fallback) const { return value_ ? *value_ : std::move(fallback); }
    const std::optional<T>& Optional() const { return value_; }
    // The raw text and any compiled expressions stay as they were, so on a dynamic parameter the
    // next Resolve() replaces this value.
    void Set(T value) {
        value_ = std::move(value);
        MarkAssigned();
    }

protected:
    void ClearValue() override { value_.reset(); }
    void ParseItems(const std::vector<std::string>& items, ScriptArgumentKind kind) override;

private:
    // Value() returns a reference, so the default has to outlive the call; it is one shared object
    // per type, holding false, 0 or an empty text or list.
    static const T& Default() {
        static const T value{};
        return value;
    }
    std::optional<T> value_;
};

using StringParameter = TypedParameter<std::string>;
using BooleanParameter = TypedParameter<bool>;
using IntegerParameter = TypedParameter<int>;
using DecimalParameter = TypedParameter<float>;
using NamedStringParameter = TypedParameter<NamedText>;
using NamedIntegerParameter = TypedParameter<NamedInteger>;
using StringListParameter = TypedParameter<std::vector<std::string>>;
using IntegerListParameter = TypedParameter<std::vector<int>>;
using DecimalListParameter = TypedParameter<std::vector<float>>;
using NamedStringListParameter = TypedParameter<std::vector<NamedText>>;

}  // namespace orvane
