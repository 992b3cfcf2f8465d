/*
 * Performs a GET and reports every outcome it handles as a WebResponse. Get checks and splits the
 * address, blocks in the HTTP client and copies the answer; GetAsync runs that same call in the
 * background and resumes with its result.
 */
#include "platform/engine/WebRequest.h"

#include <chrono>
#include <functional>

#include <httplib.h>

#include "platform/engine/AsciiText.h"
#include "platform/tasks/MainThread.h"

namespace orvane {

namespace {
struct Address {
    std::string origin;  // scheme://host[:port]
    std::string path;
};

// The first slash after the scheme starts the path, which stays "/" if there is none. An empty
// host is refused.
std::optional<Address> SplitUrl(const std::string& url) {
    const auto schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos) return std::nullopt;
    const auto scheme = ToLowerAscii(url.substr(0, schemeEnd));
    if (scheme != "http" && scheme != "https") return std::nullopt;
    const auto pathStart = url.find('/', schemeEnd + 3);
    Address address;
    address.origin = url.substr(0, pathStart);
    address.path = pathStart == std::string::npos ? "/" : url.substr(pathStart);
    if (address.origin.size() <= schemeEnd + 3) return std::nullopt;
    return address;
}
}  // namespace

std::optional<std::string> WebResponse::Header(const std::string& name) const {
    // Relies on the keys being in lower case, as Get stores them.
    auto found = headers.find(ToLowerAscii(name));
    if (found == headers.end()) return std::nullopt;
    return found->second;
}

WebResponse WebRequest::Get(const std::string& url, double timeoutSeconds) {
    WebResponse response;
    auto address = SplitUrl(url);
    if (!address) {
        response.error = "not an http or https address: " + url;
        return response;
    }
    try {
        httplib::Client client(address->origin);
        // Fractions count: 1.5 seconds becomes 1500000 microseconds. The limit applies to
        // connecting, reading and writing separately, not to their sum.
        const auto timeout = std::chrono::microseconds(static_cast<int64_t>(timeoutSeconds * 1e6));
        client.set_connection_timeout(timeout);
        client.set_read_timeout(timeout);
        client.set_write_timeout(timeout);
        auto result = client.Get(address->path);
        // Only a missing answer is an error here; a 404 leaves error empty and is told by its
        // status.
        if (!result) {
            response.error = httplib::to_string(result.error());
            return response;
        }
        response.status = result->status;
        // emplace does not overwrite, so a repeated header keeps the first value reached.
        for (const auto& [name, value] : result->headers) response.headers.emplace(ToLowerAscii(name), value);
        response.body = result->body;
    } catch (const std::exception& error) {
        response.error = error.what();
    }
    return response;
}

Task<WebResponse> WebRequest::GetAsync(std::string url, double timeoutSeconds) {
    // The lambda owns the url, so the worker does not depend on the caller's string.
    std::function<WebResponse()> request = [url = std::move(url), timeoutSeconds] { return Get(url, timeoutSeconds); };
    WebResponse response = co_await MainThread::RunInBackground<WebResponse>(std::move(request));
    co_return response;
}

}  // namespace orvane
