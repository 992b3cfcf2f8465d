#pragma once
// Whether an address can be reached: no request at all when the device reports no network.
#include <string>

#include "platform/tasks/Task.h"
#include "platform/vn/EngineService.h"

namespace orvane {

class InternetService final : public EngineService {
public:
    static constexpr double kTimeoutSeconds = 5.0;

    // Logs "Check connection to link: {0} | result: {1}" after a request.
    Task<bool> CheckInternetConnection(std::string link);
};

}  // namespace orvane
