#include "platform/vn/ServiceLocator.h"

namespace orvane {

void ServiceLocator::Add(std::unique_ptr<EngineService> service) {
    if (!service) return;
    // Only found types are cached, and an appended service never comes before an earlier match.
    services_.push_back(std::move(service));
}

void ServiceLocator::Clear() {
    cache_.clear();
    while (!services_.empty()) services_.pop_back();
}

}  // namespace orvane
