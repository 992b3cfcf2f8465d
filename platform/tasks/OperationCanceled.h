#pragma once
#include <stdexcept>

namespace orvane {

// Thrown out of an await whose cancellation token was cancelled.
class OperationCanceled : public std::runtime_error {
public:
    OperationCanceled() : std::runtime_error("The operation was canceled.") {}
};

}  // namespace orvane
