#pragma once
// Replaces a cancellation source: whatever still awaits the old token is cancelled, and the caller
// keeps the returned source in place of the old one.
#include <optional>

#include "platform/tasks/CancellationToken.h"

namespace orvane {

class CancellationTokenSourceExtension {
public:
    // Cancels and releases `source` when there is one; always answers a fresh source.
    static CancellationSource ResetAndCreateNew(CancellationSource* source);
    static CancellationSource ResetAndCreateNew(std::optional<CancellationSource>& source);
};

}  // namespace orvane
