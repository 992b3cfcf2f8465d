#pragma once
// A plain HTTP or HTTPS GET. The request runs on a worker thread and its task completes on the
// main thread at the next frame; the game never blocks on the network. A request that gets no
// answer in time, cannot connect or is not a well-formed http(s) address ends with `error` set.
#include <map>
#include <optional>
#include <string>

#include "platform/tasks/Task.h"

namespace orvane {

struct WebResponse {
    int status = 0;  // 0 when no answer came
    std::string error;  // why there is no answer; empty when one came
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;

    // An answer came and its status is 2xx.
    bool Succeeded() const { return error.empty() && status >= 200 && status < 300; }
    // The header's value; names are compared without regard to case.
    std::optional<std::string> Header(const std::string& name) const;
};

class WebRequest {
public:
    // Waits at most `timeoutSeconds` for the connection and as long again for the answer.
    static Task<WebResponse> GetAsync(std::string url, double timeoutSeconds);
    // The blocking request itself (what GetAsync runs on its worker).
    static WebResponse Get(const std::string& url, double timeoutSeconds);
};

}  // namespace orvane
