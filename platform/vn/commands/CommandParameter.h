#pragma once
// A typed parameter of a script command. It is a field of its command: the command's constructor
// declares it, the player binds it from the script line, and execution reads it. A parameter the
// script leaves out is unassigned (`HasValue()` false). A value with `{expression}` parts is
// dynamic and is resolved again before every execution.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vn/Expression.h"
#include "platform/vn/script/ScriptArgument.h"

namespace orvane {

class Command;
class ScriptVariables;
class ScriptFunctions;

struct ParameterOptions {
    bool nameless = false;
    bool required = false;
};
inline constexpr ParameterOptions Nameless{true, false};
inline constexpr ParameterOptions Required{false, true};
inline constexpr ParameterOptions NamelessRequired{true, true};

class CommandParameter {
public:
    // `id` is the field name; `alias`, when given, is the name scripts write instead.
    CommandParameter(Command& owner, std::string id, std::string alias = {}, ParameterOptions options = {});
    virtual ~CommandParameter() = default;
    CommandParameter(const CommandParameter&) = delete;
    CommandParameter& operator=(const CommandParameter&) = delete;

    const std::string& Id() const { return id_; }
    const std::string& Alias() const { return alias_; }
    // The name a script writes: the alias, or the id when there is none.
    const std::string& ScriptName() const { return alias_.empty() ? id_ : alias_; }
    bool IsNameless() const { return options_.nameless; }
    bool IsRequired() const { return options_.required; }

    bool HasValue() const { return assigned_; }
    bool IsDynamic() const { return !dynamicItems_.empty(); }
    // The value as the script wrote it.
    const std::string& RawText() const { return raw_; }

    // From a script line. A literal is parsed at once; throws std::invalid_argument with a message
    // when it does not fit the parameter's type. Expressions are compiled here and run in Resolve.
    void Bind(const ScriptArgument& argument, const ExpressionLocation& where);
    // From code, as if the script had written `text` literally.
    void AssignText(std::string_view text);
    // Evaluates the expressions of a dynamic value and parses the result.
    void Resolve(ScriptVariables& variables, const ScriptFunctions& functions);
    void Unassign();

protected:
    // Values set from code count as assigned, like script-written ones.
    void MarkAssigned() { assigned_ = true; }
    // Parses item texts into the typed value; throws std::invalid_argument on a bad value.
    virtual void ParseItems(const std::vector<std::string>& items, ScriptArgumentKind kind) = 0;
    virtual void ClearValue() = 0;

private:
    struct Part {
        std::string text;
        std::optional<Expression> expression;
    };
    void Parse(const std::vector<std::string>& items);

    std::string id_;
    std::string alias_;
    ParameterOptions options_;
    bool assigned_ = false;
    std::string raw_;
    ScriptArgumentKind kind_ = ScriptArgumentKind::Single;
    std::vector<std::vector<Part>> dynamicItems_;
};

}  // namespace orvane
