#pragma once
// Loads info-window contents by name and shows one until the player closes it.
//
// Contents are localizable JSON assets under the configured path prefix ("GenericWindows"): the
// selected locale's variant when there is one, else the source-language asset. Loaded contents
// are kept until the service is destroyed. All callers share the one GenericWindowUI and its
// CancelEvent, so one ShowInfo at a time is expected.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/tasks/CancellationToken.h"
#include "platform/tasks/Task.h"
#include "platform/vn/EngineService.h"

namespace orvane {

class GenericWindowInfo;
class GenericWindowUI;
class GenericWindowsConfiguration;
class LocalizationManager;

class GenericWindowsManager : public EngineService {
public:
    // With the configuration from content/config.
    explicit GenericWindowsManager(LocalizationManager& localization);
    GenericWindowsManager(GenericWindowsConfiguration& configuration, LocalizationManager& localization);
    ~GenericWindowsManager() override;

    GenericWindowsConfiguration& Configuration() const { return configuration_; }
    // The window of the last ShowInfo; null before one, and once the service is destroyed.
    GenericWindowUI* UI() const { return ui_; }

    // The named content in the selected locale; null when there is none (or it does not parse,
    // which is logged). Throws std::runtime_error before the service is initialized.
    Task<std::shared_ptr<const GenericWindowInfo>> GetInfo(std::string name);
    // Shows the named window and completes when the player has closed it; the window is hidden
    // again on every way out. Missing content fails with "Window info is null!" and leaves the
    // window as it was. Without a registered GenericWindowUI it logs "Failed to get UI ..." and
    // completes. A cancelled token hides the window and ends the wait with OperationCanceled.
    Task<> ShowInfo(std::string name, CancellationToken token = {});

    // The number of contents held; the destroy step lets them all go.
    size_t LoadedCount() const { return loaded_.size(); }

    Task<> InitializeAsync() override;
    void DestroyService() override;

private:
    std::shared_ptr<const GenericWindowInfo> Load(std::string_view name);

    GenericWindowsConfiguration& configuration_;
    LocalizationManager& localization_;
    GenericWindowUI* ui_ = nullptr;
    // Set from the configuration while the service is initialized: the loader's path prefix.
    std::optional<std::string> pathPrefix_;
    // By the resolved resource path, so each locale's variant is held apart.
    std::map<std::string, std::shared_ptr<const GenericWindowInfo>, std::less<>> loaded_;
};

}  // namespace orvane
