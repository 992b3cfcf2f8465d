/*
 * Saves the game or returns to the title through engine services. A failed save is reported, not
 * thrown, and an empty name falls back to the default.
 */
#include "platform/vn/commands/StateCommands.h"

#include "platform/vn/Engine.h"
#include "platform/vn/ManagedUI.h"
#include "platform/vn/ScriptPlayer.h"
#include "platform/vn/StateManager.h"
#include "platform/vn/UIManager.h"

namespace orvane {

Task<> SaveGame::ExecuteAsync(CancellationToken) {
    auto name = SaveName.HasValue() && !SaveName.Value().empty() ? SaveName.Value() : std::string(kDefaultSaveName);
    bool saved = co_await Engine::GetService<StateManager>().SaveGameAsync(name);
    if (!saved) ReportError("Failed to save the game '" + name + "'");
}

Task<> GoToTitle::ExecuteAsync(CancellationToken) {
    // Play stops before the state is reset; the title is shown last, if there is one.
    Player().Stop();
    co_await Engine::ResetStateAsync();
    auto* ui = Engine::TryGetService<UIManager>();
    if (auto* title = ui ? ui->GetTitleUI() : nullptr) title->Show();
}

}  // namespace orvane
