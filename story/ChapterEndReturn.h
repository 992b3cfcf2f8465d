#pragma once
// The way out of a finished chapter: when the start script of the chapter being played runs past
// its last line, the story state is reset and the player goes back to the main menu through the
// game menu's return path. A script stopped on purpose (a load, a restart) is not an end.
#include <memory>

#include "platform/tasks/Subscription.h"
#include "platform/tasks/Task.h"
#include "platform/vn/EngineService.h"

namespace orvane {

class ChapterService;
class ScriptPlayer;

class ChapterEndReturn final : public EngineService {
public:
    ChapterEndReturn(ScriptPlayer& scriptPlayer, ChapterService& chapterService);

    Task<> InitializeAsync() override;
    void DestroyService() override;

    // Whether the player has just run out of lines in the current chapter's start script.
    bool ChapterScriptEnded() const;

private:
    Task<> ReturnAsync();

    ScriptPlayer& scriptPlayer_;
    ChapterService& chapterService_;
    Subscription stopped_;
    std::shared_ptr<char> lifetime_ = std::make_shared<char>();
};

}  // namespace orvane
