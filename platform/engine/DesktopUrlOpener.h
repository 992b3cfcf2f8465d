#pragma once
// The desktop app's opener: hands an http or https address to xdg-open as a single argument,
// started directly (posix_spawn with an argument list), never through a shell. The app installs
// it with Application::SetUrlOpener(DesktopUrlOpener::Make()); tests never do.
#include <string>
#include <sys/types.h>
#include <vector>

#include "platform/engine/Application.h"

namespace orvane {

class DesktopUrlOpener {
public:
    static Application::UrlOpener Make();

    DesktopUrlOpener() = default;
    DesktopUrlOpener(const DesktopUrlOpener&) = delete;
    DesktopUrlOpener& operator=(const DesktopUrlOpener&) = delete;
    ~DesktopUrlOpener() { Reap(); }

    void Open(const std::string& url);

private:
    // Collects openers that have exited, without waiting for the others.
    void Reap();
    std::vector<pid_t> children_;
};

}  // namespace orvane
