/*
 * Turns a name into a localized resource path, loads each content once per path and shows it in
 * the shared window. InitializeAsync must come first, because Load needs the prefix it stores;
 * DestroyService drops that prefix, the cache and the window pointer. ShowInfo gets the content
 * through GetInfo, fills the window, then waits on a local flag that the cancel event clears.
 */
#include "core/GenericWindowsManager.h"

#include <functional>
#include <stdexcept>
#include <utility>

#include "core/GenericWindowInfo.h"
#include "core/GenericWindowUI.h"
#include "core/GenericWindowsConfiguration.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/tasks/Awaitables.h"
#include "platform/tasks/Subscription.h"
#include "platform/ui/WidgetRef.h"
#include "platform/vn/Engine.h"
#include "platform/vn/LocalizationManager.h"
#include "platform/vn/TypeName.h"
#include "platform/vn/UIManager.h"

namespace orvane {

GenericWindowsManager::GenericWindowsManager(LocalizationManager& localization)
    : GenericWindowsManager(Engine::GetConfiguration<GenericWindowsConfiguration>(), localization) {}

GenericWindowsManager::GenericWindowsManager(GenericWindowsConfiguration& configuration,
                                             LocalizationManager& localization)
    : configuration_(configuration), localization_(localization) {}

GenericWindowsManager::~GenericWindowsManager() = default;

Task<> GenericWindowsManager::InitializeAsync() {
    pathPrefix_ = configuration_.Loader.PathPrefix;
    co_return;
}

void GenericWindowsManager::DestroyService() {
    loaded_.clear();
    pathPrefix_.reset();
    ui_ = nullptr;
}

Task<std::shared_ptr<const GenericWindowInfo>> GenericWindowsManager::GetInfo(std::string name) {
    co_return Load(name);
}

std::shared_ptr<const GenericWindowInfo> GenericWindowsManager::Load(std::string_view name) {
    // No value means not initialized, while an empty string is a valid prefix, so the two are
    // tested apart.
    if (!pathPrefix_) throw std::runtime_error("Generic windows are not initialized");
    if (name.empty()) return nullptr;
    // Prefix "GenericWindows" and name "Rules" give "GenericWindows/Rules"; with an empty prefix
    // the path is just "Rules", without a leading slash.
    const std::string path = pathPrefix_->empty() ? std::string(name) : *pathPrefix_ + "/" + std::string(name);
    const auto resolved = Resources::LocalizedPath(path, localization_.SelectedLocale());
    if (!resolved) return nullptr;
    if (auto found = loaded_.find(*resolved); found != loaded_.end()) return found->second;
    auto info = Resources::Load<GenericWindowInfo>(*resolved);
    // A failed load is not put into loaded_, so the next request for it tries again.
    if (!info) return nullptr;
    // Ownership is shared, so a window still holding this content keeps it alive after
    // DestroyService clears the cache.
    auto shared = std::make_shared<const GenericWindowInfo>(std::move(*info));
    loaded_.emplace(*resolved, shared);
    return shared;
}

Task<> GenericWindowsManager::ShowInfo(std::string name, CancellationToken token) {
    auto* uiManager = Engine::TryGetService<UIManager>();
    if (!uiManager) {
        Log::Error("Failed to get service " + TypeName<UIManager>());
        co_return;
    }
    ui_ = uiManager->GetUIOrLog<GenericWindowUI>();
    if (!ui_) co_return;
    GenericWindowUI* window = ui_;

    auto loading = GetInfo(std::move(name));
    auto info = co_await loading;
    // The window refuses missing content before anything listens to it, so a failed show leaves
    // no handler behind on the shared CancelEvent.
    window->ShowInfo(std::move(info));

    // From here on only this frame is touched: the engine, and with it this service and the
    // window, may be gone by the time the wait ends. The canvas reference tells.
    WidgetRef<Canvas> windowAlive(window->Root());
    bool waiting = true;
    // The handler refers to a local of this coroutine, so both ways out reset the subscription
    // before that local ends.
    Subscription closed = window->CancelEvent().Subscribe([&waiting] { waiting = false; });
    std::function<bool()> isClosed = [&waiting] { return !waiting; };
    try {
        co_await WaitUntil(isClosed, token);
    } catch (...) {
        closed.Reset();
        if (windowAlive) window->Hide();
        // Cancellation also passes through here; throwing again lets the caller see it once the
        // window is hidden.
        throw;
    }
    closed.Reset();
    if (windowAlive) window->Hide();
}

}  // namespace orvane
