/*
 * Two commands that show a window and hold the script until it is done, by waiting on a condition.
 * The first waits for a flag that the window's cancel event clears, the second for the dialog to
 * become invisible. The result of a cancelled wait is dropped, so the rest of the method still
 * runs.
 */
#include "story/commands/CongratulationCommand.h"

#include "core/GenericWindowUI.h"
#include "platform/engine/Log.h"
#include "platform/tasks/Awaitables.h"
#include "platform/vn/Engine.h"
#include "platform/vn/UIManager.h"

namespace orvane {

Task<> CongratulationCommand::ExecuteAsync(CancellationToken token) {
    auto* ui = Engine::TryGetService<UIManager>();
    auto* window = ui ? ui->GetUI<GenericWindowUI>() : nullptr;
    if (!window) {
        Log::Warning("CongratulationUI is null!");
        co_return;
    }
    // Set before subscribing and showing, so a press that comes at once isn't overwritten.
    waitingForInput_ = true;
    auto cancel = window->CancelEvent().Subscribe([this] { waitingForInput_ = false; });
    window->Show();
    auto closed = [this] { return !waitingForInput_; };
    const bool canceled = co_await WaitUntil(closed, token).OrCanceled();
    (void)canceled;
    // The handler captures this, so it is dropped as soon as the wait is over.
    cancel.Reset();
    waitingForInput_ = false;
    // The window may have gone with the engine while the script waited.
    if (auto* still = Engine::TryGetService<UIManager>(); still && still->GetUI<GenericWindowUI>() == window) window->Hide();
}

Task<> RatingCommand::ExecuteAsync(CancellationToken token) {
    auto* ui = Engine::TryGetService<UIManager>();
    ManagedUI* rating = ui ? ui->GetUI("RatingUI") : nullptr;
    if (!rating) {
        Log::Warning("RatingUI is null!");
        co_return;
    }
    // Held until the dialog closes itself (a rating sent or cancelled).
    rating->Show();
    auto closed = [rating] { return !rating->IsVisible(); };
    const bool canceled = co_await WaitUntil(closed, token).OrCanceled();
    (void)canceled;
}

}  // namespace orvane
