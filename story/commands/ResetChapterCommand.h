#pragma once
// `@resetChapter CH1`: deletes the engine save of that name (a chapter's working save is named
// after its start script), when there is one.
#include "platform/vn/commands/Command.h"

namespace orvane {

class ResetChapterCommand : public Command {
public:
    StringParameter ChapterName{*this, "ChapterName", "", NamelessRequired};
    Task<> ExecuteAsync(CancellationToken token) override;
};

}  // namespace orvane
