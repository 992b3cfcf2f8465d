/*
 * Finds the side chapter by exact ID, marks it Completed and starts the global save. A missing or
 * unknown ID throws before any state is touched, so a bad line changes nothing.
 */
#include "story/commands/SideChapterCompleteStateCommand.h"

#include <algorithm>
#include <stdexcept>

#include "platform/vn/Engine.h"
#include "platform/vn/StateManager.h"
#include "story/ChapterStateService.h"

namespace orvane {

Task<> SideChapterCompleteStateCommand::ExecuteAsync(CancellationToken) {
    if (!ID.HasValue()) throw std::runtime_error("Name didn't assigned");
    auto& states = Engine::GetService<ChapterStateService>();
    const auto& sides = states.AllSideChapters();
    const auto found =
        std::find_if(sides.begin(), sides.end(), [&](const Chapter* chapter) { return chapter->ID == ID.Value(); });
    if (found == sides.end()) throw std::runtime_error("No side chapter with ID '" + ID.Value() + "'");

    // Set before the save starts, so that the save can include it.
    states.SetSideChapterState(**found, ChapterStateEnum::Completed);
    Engine::GetService<StateManager>().SaveGlobalAsync().Forget();
    co_return;
}

}  // namespace orvane
