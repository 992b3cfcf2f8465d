#pragma once
// `@save`: starts the save of the current chapter's working save, with the global store, and
// lets the script go on at once. It takes the engine command's place and parameters but none of its saving: a save name
// written after it is ignored. A save that fails later is logged with the script line.
#include "platform/vn/commands/StateCommands.h"

namespace orvane {

class ChapterSave : public SaveGame {
public:
    Task<> ExecuteAsync(CancellationToken token) override;
};

}  // namespace orvane
