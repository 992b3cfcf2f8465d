#pragma once
// `@completeSideChapter CH1_1`: the side chapter is Completed (no other chapter opens) and the
// global store's save is started, not waited for. No ad is asked for.
#include "platform/vn/commands/Command.h"

namespace orvane {

class SideChapterCompleteStateCommand : public Command {
public:
    // Not required in the engine's sense: a bare line reaches the command, which fails with its
    // own message.
    StringParameter ID{*this, "ID", "", Nameless};
    Task<> ExecuteAsync(CancellationToken token) override;
};

}  // namespace orvane
