#pragma once
// `@CompleteChapter CH1`: the main chapter is Completed (which unlocks the next one and its side
// chapters), the global store's save is started, and for every chapter but the first a paced
// interstitial is asked for at "chapter_end". Neither the save nor the ad is waited for.
#include "platform/vn/commands/Command.h"

namespace orvane {

class ChapterStateCompletedCommand : public Command {
public:
    // Not required in the engine's sense: a bare line reaches the command, which fails with its
    // own message.
    StringParameter ID{*this, "ID", "", Nameless};
    Task<> ExecuteAsync(CancellationToken token) override;
};

}  // namespace orvane
