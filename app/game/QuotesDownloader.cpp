/*
 * Chooses how the loading quotes are fetched, by run mode: not at all, through a check for a
 * loopback host, or directly. The check takes the address apart by hand and refuses what it cannot
 * read.
 */
#include "app/game/QuotesDownloader.h"

#include <algorithm>
#include <optional>
#include <string>

#include "platform/engine/AsciiText.h"
#include "platform/engine/Log.h"
#include "story/community/LoadingQuotes.h"

namespace orvane {

namespace {
// The address is taken by value, so the coroutine frame owns it and it outlives the caller's
// string.
Task<std::optional<std::string>> DownloadOnThisMachineAsync(std::string url, double timeoutSeconds) {
    if (!IsLoopbackAddress(url)) {
        Log::Info("[LoadingQuotes] A headless run downloads only from this machine, not from " + url);
        co_return std::nullopt;
    }
    std::optional<std::string> body = co_await LoadingQuotes::DownloadAsync(std::move(url), timeoutSeconds);
    co_return body;
}
}  // namespace

bool IsLoopbackAddress(std::string_view url) {
    const auto schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos) return false;
    const auto scheme = ToLowerAscii(std::string(url.substr(0, schemeEnd)));
    if (scheme != "http" && scheme != "https") return false;
    auto authority = url.substr(schemeEnd + 3);
    // The host ends at the first of these marks; without one, find_first_of gives npos and substr
    // keeps the rest.
    authority = authority.substr(0, authority.find_first_of("/?#"));
    // User information before the host would let "127.0.0.1@elsewhere" pass for loopback.
    if (authority.find('@') != std::string_view::npos) return false;
    std::string host;
    if (authority.starts_with("[")) {
        const auto close = authority.find(']');
        if (close == std::string_view::npos) return false;
        // An IPv6 host holds colons itself, so it is cut at the bracket and not at the port's
        // colon. The brackets stay for the comparison below.
        host = authority.substr(0, close + 1);
    } else {
        host = ToLowerAscii(std::string(authority.substr(0, authority.find(':'))));
    }
    if (host == "localhost" || host == "[::1]") return true;
    // 127.0.0.0/8 written as four decimal parts.
    if (!host.starts_with("127.")) return false;
    int parts = 0;
    size_t start = 0;
    // The `<=` lets a trailing dot count as an empty part: "127.0.0." reaches start == size and is
    // refused. "127.1" passes each part check but ends with two parts, so it is refused too.
    while (start <= host.size()) {
        const auto dot = std::min(host.find('.', start), host.size());
        const auto part = std::string_view(host).substr(start, dot - start);
        // The length and digit tests come before std::stoi, so it cannot throw on letters or on a
        // number too large.
        if (part.empty() || part.size() > 3 || part.find_first_not_of("0123456789") != std::string_view::npos ||
            std::stoi(std::string(part)) > 255) {
            return false;
        }
        ++parts;
        start = dot + 1;
    }
    return parts == 4;
}

void UseQuotesDownloader(const GameOptions& options) {
    // Offline is tested first and so wins over headless; the empty function leaves no downloader
    // installed.
    if (options.offline) {
        LoadingQuotes::SetDownloader({});
    } else if (options.headless) {
        LoadingQuotes::SetDownloader(DownloadOnThisMachineAsync);
    } else {
        LoadingQuotes::SetDownloader(LoadingQuotes::DownloadAsync);
    }
}

}  // namespace orvane
