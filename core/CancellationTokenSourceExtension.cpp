/*
 * Cancels and disposes the given source, if there is one, and returns a new one.
 */
#include "core/CancellationTokenSourceExtension.h"

namespace orvane {

CancellationSource CancellationTokenSourceExtension::ResetAndCreateNew(CancellationSource* source) {
    if (source) {
        source->Cancel();
        source->Dispose();
    }
    return CancellationSource();
}

// The optional still holds the disposed source until the caller assigns the result.
CancellationSource CancellationTokenSourceExtension::ResetAndCreateNew(std::optional<CancellationSource>& source) {
    return ResetAndCreateNew(source ? &*source : nullptr);
}

}  // namespace orvane
