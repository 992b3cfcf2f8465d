/*
 * Marks the chapter named by the script as completed, then starts a global save and, for later
 * chapters, an ad. Neither is awaited, so the script goes on at once.
 */
#include "story/commands/ChapterStateCompletedCommand.h"

#include <algorithm>
#include <stdexcept>

#include "monetization/InterstitialPacer.h"
#include "platform/vn/Engine.h"
#include "platform/vn/StateManager.h"
#include "story/ChapterStateService.h"

namespace orvane {

namespace {
// The first chapter ends without an ad.
constexpr const char* kFirstChapterID = "CH0";
constexpr const char* kPlacement = "chapter_end";
}  // namespace

Task<> ChapterStateCompletedCommand::ExecuteAsync(CancellationToken) {
    if (!ID.HasValue()) throw std::runtime_error("Name didn't assigne");
    auto& states = Engine::GetService<ChapterStateService>();
    const auto& chapters = states.AllChapters();
    const auto found = std::find_if(chapters.begin(), chapters.end(),
                                    [&](const Chapter* chapter) { return chapter->ID == ID.Value(); });
    // Thrown before anything is changed, so an unknown ID leaves the states as they were and
    // starts no save.
    if (found == chapters.end()) throw std::runtime_error("No main chapter with ID '" + ID.Value() + "'");
    const Chapter& chapter = **found;

    states.SetChapterState(chapter, ChapterStateEnum::Completed);
    // Follows the state change so that the save starts with the chapter already Completed.
    Engine::GetService<StateManager>().SaveGlobalAsync().Forget();
    // CH0 skips this call; CH1 makes it.
    if (chapter.ID != kFirstChapterID) InterstitialPacer::TryShowAsync(kPlacement).Forget();
    co_return;
}

}  // namespace orvane
