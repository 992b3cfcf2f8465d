#pragma once
// A script command. Its parameters are fields declared in the class; the player binds them from
// the script line, resolves expressions, checks `if:` and awaits ExecuteAsync when the command
// waits (its `wait:` parameter, or WaitsByDefault()). A command that only starts something
// completes at once. A failure is thrown: the player reports it with the script and line and
// plays on.
#include <string>
#include <string_view>
#include <vector>

#include "platform/tasks/CancellationToken.h"
#include "platform/tasks/Task.h"
#include "platform/vn/commands/CommandParameters.h"

namespace orvane {

class ScriptPlayer;

// Where a command stands: the script, the index of its line among the playable lines, and the
// line number in the file.
struct PlaybackSpot {
    std::string script;
    size_t lineIndex = 0;
    int lineNumber = 0;
    bool operator==(const PlaybackSpot&) const = default;
    std::string ToString() const;  // "CH1:12"
};

class Command {
    // Declared first: the parameter fields below register themselves here as they are built.
    std::vector<CommandParameter*> parameters_;

public:
    Command();
    virtual ~Command() = default;
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;

    StringParameter ConditionalExpression{*this, "ConditionalExpression", "if"};
    BooleanParameter Wait{*this, "Wait", "wait"};

    virtual Task<> PreloadResourcesAsync() { co_return; }
    virtual void ReleaseResources() {}
    virtual Task<> ExecuteAsync(CancellationToken token) = 0;
    // Most commands hold the script until they are done; those that only start something do not.
    virtual bool WaitsByDefault() const { return true; }
    bool ShouldWait() const { return Wait.HasValue() ? Wait.Value() : WaitsByDefault(); }

    const std::vector<CommandParameter*>& Parameters() const { return parameters_; }
    CommandParameter* FindParameter(std::string_view scriptName) const;
    CommandParameter* NamelessParameter() const;

    const std::string& Alias() const { return alias_; }
    const PlaybackSpot& Spot() const { return spot_; }
    const std::string& LocalizationId() const { return localizationId_; }

    // Logs a problem the command can go on after, with its position.
    void ReportError(std::string_view message) const;

    // Set by the player when it creates the command.
    void Attach(ScriptPlayer* player, std::string alias, PlaybackSpot spot, std::string localizationId);

protected:
    ScriptPlayer& Player() const;

private:
    friend class CommandParameter;
    void AddParameter(CommandParameter& parameter) { parameters_.push_back(&parameter); }

    ScriptPlayer* player_ = nullptr;
    std::string alias_;
    PlaybackSpot spot_;
    std::string localizationId_;
};

}  // namespace orvane
