#pragma once
// The flow commands: `@if` blocks, `@goto`, `@gosub`, `@return`, `@stop`, `@set` and `@wait`.
#include <optional>

#include "platform/vn/Expression.h"
#include "platform/vn/commands/Command.h"
#include "platform/vn/script/ScriptLine.h"

namespace orvane {

// A line of an `@if` block; the player hands it the block's jumps.
class BlockCommand : public Command {
public:
    void SetJump(const ScriptBlockJump& jump) { jump_ = jump; }
    const ScriptBlockJump& Jump() const { return jump_; }

protected:
    // Goes to the first branch after `branch` whose condition holds (or the `@else`), or past
    // the block.
    void EnterNextBranch(size_t branch);

private:
    ScriptBlockJump jump_;
};

class BeginIfCommand final : public BlockCommand {
public:
    StringParameter Condition{*this, "Expression", "", NamelessRequired};
    Task<> ExecuteAsync(CancellationToken token) override;
};

class ElseIfCommand final : public BlockCommand {
public:
    StringParameter Condition{*this, "Expression", "", NamelessRequired};
    // Reached by playing on: the branch before it ran, so the block is over.
    Task<> ExecuteAsync(CancellationToken token) override;
};

class ElseCommand final : public BlockCommand {
public:
    Task<> ExecuteAsync(CancellationToken token) override;
};

class EndIfCommand final : public BlockCommand {
public:
    Task<> ExecuteAsync(CancellationToken) override { co_return; }
};

// `@goto Script.label`, `@goto .label` or `@goto Script`.
class GotoCommand : public Command {
public:
    NamedStringParameter Path{*this, "Path", "", NamelessRequired};
    Task<> ExecuteAsync(CancellationToken token) override;
};

class GosubCommand : public Command {
public:
    NamedStringParameter Path{*this, "Path", "", NamelessRequired};
    Task<> ExecuteAsync(CancellationToken token) override;
};

class ReturnCommand : public Command {
public:
    Task<> ExecuteAsync(CancellationToken token) override;
};

class StopCommand : public Command {
public:
    Task<> ExecuteAsync(CancellationToken token) override;
};

// `@set x = 1; y++`.
class SetCustomVariableCommand : public Command {
public:
    StringParameter Expression{*this, "Expression", "", NamelessRequired};
    Task<> ExecuteAsync(CancellationToken token) override;

private:
    std::optional<orvane::Expression> compiled_;
};

// `@wait 1.5` waits that many seconds of game time; `@wait i` waits for the player to go on.
// Skipping ends both at once.
class WaitCommand : public Command {
public:
    StringParameter WaitMode{*this, "WaitMode", "", NamelessRequired};
    Task<> ExecuteAsync(CancellationToken token) override;
};

}  // namespace orvane
