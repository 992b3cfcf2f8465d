#include "story/ChapterEndReturn.h"

#include "core/ReturnToMainMenu.h"
#include "platform/engine/Log.h"
#include "platform/vn/Engine.h"
#include "platform/vn/ScriptPlayer.h"
#include "story/ChapterService.h"

namespace orvane {

ChapterEndReturn::ChapterEndReturn(ScriptPlayer& scriptPlayer, ChapterService& chapterService)
    : scriptPlayer_(scriptPlayer), chapterService_(chapterService) {}

Task<> ChapterEndReturn::InitializeAsync() {
    stopped_ = scriptPlayer_.PlayStopped().Subscribe([this] {
        if (ChapterScriptEnded()) ReturnAsync().Forget();
    });
    co_return;
}

void ChapterEndReturn::DestroyService() { stopped_ = {}; }

bool ChapterEndReturn::ChapterScriptEnded() const {
    const Script* script = scriptPlayer_.PlayedScript();
    if (!script || chapterService_.Chapter().empty() || script->Name() != chapterService_.Chapter()) return false;
    return scriptPlayer_.CurrentSpot().lineIndex >= script->Lines().size();
}

Task<> ChapterEndReturn::ReturnAsync() {
    std::weak_ptr<char> alive = lifetime_;
    // Runs inside the player's stop, which is the last thing its loop does; the reset clears
    // the stage and the printer of the finished chapter.
    Log::Info("Chapter script " + chapterService_.Chapter() + " ended; back to the main menu");
    co_await Engine::ResetStateAsync();
    if (alive.expired() || scriptPlayer_.IsPlaying()) co_return;
    ReturnToMainMenu().Return();
}

}  // namespace orvane
