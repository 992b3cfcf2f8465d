#include "story/commands/ChapterSave.h"

#include <exception>
#include <string>

#include "platform/engine/Log.h"
#include "platform/vn/Engine.h"
#include "story/ChapterService.h"

namespace orvane {

namespace {

// Outlives the command, so it keeps only the line's position, by value.
Task<> LogFailure(Task<> saving, std::string where) {
    try {
        co_await saving;
    } catch (const OperationCanceled&) {
    } catch (const std::exception& error) {
        Log::Error(where + ": " + error.what());
    }
}

}  // namespace

Task<> ChapterSave::ExecuteAsync(CancellationToken) {
    auto& chapters = Engine::GetService<ChapterService>();
    LogFailure(chapters.Save(), Spot().ToString()).Forget();
    co_return;
}

}  // namespace orvane
