#include "core/WindowCommand.h"

#include "core/GenericWindowInfo.h"
#include "core/GenericWindowsManager.h"
#include "platform/vn/Engine.h"

namespace orvane {

Task<> WindowCommand::PreloadResourcesAsync() {
    if (!HasLiteralName()) co_return;
    // Without the manager there is nothing to preload; the execution reports it.
    auto* manager = Engine::TryGetService<GenericWindowsManager>();
    if (!manager) co_return;
    auto loading = manager->GetInfo(InfoName.Value());
    resource_ = co_await loading;
}

Task<> WindowCommand::ExecuteAsync(CancellationToken token) {
    if (!HasLiteralName()) co_return;
    auto showing = Engine::GetService<GenericWindowsManager>().ShowInfo(InfoName.Value(), token);
    co_await showing;
}

}  // namespace orvane
