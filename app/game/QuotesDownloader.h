#pragma once
// Where the loading quotes may be downloaded from. The window fetches the configured address. A
// headless run, like its network clock, stays on this machine: it fetches only from a loopback
// address (a test's server). With --offline nothing is fetched, so the cache or the built-in
// quotes show.
#include <string_view>

#include "app/game/GameOptions.h"

namespace orvane {

// An http(s) address whose host is "localhost", 127.x.x.x or [::1].
bool IsLoopbackAddress(std::string_view url);

// Installs the downloader the loading quotes refresh with.
void UseQuotesDownloader(const GameOptions& options);

}  // namespace orvane
