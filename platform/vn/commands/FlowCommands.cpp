/*
 * Moves the script player between lines for conditions, jumps, calls, stops and waits, and
 * evaluates the expressions of '@set'. The block commands rely on the jump indices stored with the
 * lines: `next` leads to the following branch, and `end` is where play goes on after a finished
 * branch. Apart from '@wait', the commands do their work without suspending.
 */
#include "platform/vn/commands/FlowCommands.h"

#include <stdexcept>
#include <string>

#include "platform/engine/Log.h"
#include "platform/tasks/Awaitables.h"
#include "platform/vn/ScriptPlayer.h"

namespace orvane {

// Takes the index of the next branch line and follows `next` while '@elseif' conditions fail. With
// '@if' at 0, a false '@elseif' at 2 and '@else' at 4, it goes from 2 to 4 and jumps to 5, the
// first line inside the '@else'.
void BlockCommand::EnterNextBranch(size_t branch) {
    auto& player = Player();
    const auto lines = player.PlayedScript()->Lines();
    size_t target = branch;
    while (target < lines.size()) {
        const ScriptLine& line = lines[target];
        if (line.IsCommand("elseif")) {
            auto condition = line.nameless ? std::string(line.nameless->raw) : std::string();
            PlaybackSpot where{Spot().script, target, line.number};
            if (player.Evaluate(condition, where).ToBool()) {
                player.JumpToIndex(target + 1);
                return;
            }
            target = line.jump.next;
            continue;
        }
        // `@else` opens its branch; `@endif` closes the block.
        player.JumpToIndex(target + 1);
        return;
    }
    player.JumpToIndex(lines.size());
}

Task<> BeginIfCommand::ExecuteAsync(CancellationToken) {
    PlaybackSpot where = Spot();
    if (!Player().Evaluate(Condition.Value(), where).ToBool()) EnterNextBranch(Jump().next);
    co_return;
}

// A taken '@elseif' is entered at the line after it, so reaching the line itself means the branch
// above has finished; its condition is not evaluated here.
Task<> ElseIfCommand::ExecuteAsync(CancellationToken) {
    Player().JumpToIndex(Jump().end);
    co_return;
}

Task<> ElseCommand::ExecuteAsync(CancellationToken) {
    Player().JumpToIndex(Jump().end);
    co_return;
}

Task<> GotoCommand::ExecuteAsync(CancellationToken) {
    const auto& path = Path.Value();
    Player().JumpToLabel(path.name, path.value.value_or(""));
    co_return;
}

namespace {

void JumpOrDropReturn(ScriptPlayer& player, const std::string& script, const std::string& label) {
    try {
        player.JumpToLabel(script, label);
    } catch (...) {
        // No call happened, so a later '@return' must not come back here.
        player.DropReturn();
        throw;
    }
}

}  // namespace

Task<> GosubCommand::ExecuteAsync(CancellationToken) {
    const auto& path = Path.Value();
    // The return point is pushed before the jump, while the player still stands at the call.
    if (!Player().PushReturn()) {
        ReportError("'@gosub' nested deeper than " + std::to_string(ScriptPlayer::kMaxGosubDepth) +
                    " calls; the script stops");
        Player().Stop();
        co_return;
    }
    JumpOrDropReturn(Player(), path.name, path.value.value_or(""));
    co_return;
}

Task<> ReturnCommand::ExecuteAsync(CancellationToken) {
    if (!Player().PopReturn()) ReportError("'@return' without a '@gosub'");
    co_return;
}

Task<> StopCommand::ExecuteAsync(CancellationToken) {
    Player().Stop();
    co_return;
}

Task<> SetCustomVariableCommand::ExecuteAsync(CancellationToken) {
    // Compiled once and reused until the text differs, as it can when the parameter is dynamic.
    if (!compiled_ || compiled_->Text() != Expression.Value()) {
        compiled_ = orvane::Expression::Compile(Expression.Value(), {Spot().script, Spot().lineNumber});
    }
    compiled_->Evaluate(Player().Variables(), Player().Functions());
    co_return;
}

Task<> WaitCommand::ExecuteAsync(CancellationToken token) {
    auto& player = Player();
    // Comes before the mode is read, so a skipped wait does not fail on a mode that is not a
    // number.
    if (player.ShouldSkipCurrent()) co_return;
    const auto& mode = WaitMode.Value();
    if (mode == "i" || mode == "input") {
        co_await player.WaitForContinueAsync(token);
        co_return;
    }
    float seconds = parameter_parsing::Decimal(mode);
    co_await Delay(seconds, TimeKind::Scaled, token);
}

}  // namespace orvane
