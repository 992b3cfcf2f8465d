#pragma once
// A source of network time. TryGetTime gives the moment in UTC when the source learned it, and
// nothing (or a failure) when it did not.
#include <optional>

#include "platform/engine/DateTime.h"
#include "platform/tasks/CancellationToken.h"
#include "platform/tasks/Task.h"

namespace orvane {

class ITimeGet {
public:
    virtual ~ITimeGet() = default;
    virtual Task<std::optional<DateTime>> TryGetTime(CancellationToken token) = 0;
};

}  // namespace orvane
