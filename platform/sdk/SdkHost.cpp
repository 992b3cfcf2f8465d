/*
 * Keeps one optional set of services for the whole process: Shared fills it when empty, Replace
 * overwrites it, and a static-state reset empties it, so the next Shared call builds a new local
 * set.
 */
#include "platform/sdk/SdkHost.h"

#include <optional>

#include "platform/engine/DataFolder.h"
#include "platform/engine/Resources.h"
#include "platform/engine/StaticState.h"

namespace orvane {

namespace {
std::optional<SdkServices>& Current() {
    static std::optional<SdkServices> services;
    return services;
}
const bool registered = StaticState::OnReset([] { Current().reset(); });
}  // namespace

SdkServices& SdkHost::Shared() {
    (void)registered;
    auto& services = Current();
    if (!services) services = SdkServices::CreateLocal(DataFolder::Path(), Resources::Root());
    return *services;
}

void SdkHost::Replace(SdkServices services) { Current() = std::move(services); }

}  // namespace orvane
