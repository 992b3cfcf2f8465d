/*
 * Starts xdg-open for an address and remembers its process id, so the exit status of finished
 * children is collected at the next Open or in the destructor.
 */
#include "platform/engine/DesktopUrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "platform/engine/Log.h"

extern char** environ;

namespace orvane {

Application::UrlOpener DesktopUrlOpener::Make() {
    // The returned function shares ownership, so the list of children lives as long as any copy of
    // that function.
    auto opener = std::make_shared<DesktopUrlOpener>();
    return [opener](const std::string& url) { opener->Open(url); };
}

void DesktopUrlOpener::Open(const std::string& url) {
    Reap();
    if (!Application::IsOpenableUrl(url)) return;  // checked again: this may be called directly
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        Log::Error(std::string("Could not start xdg-open: ") + std::strerror(error));
        return;
    }
    children_.push_back(pid);
}

void DesktopUrlOpener::Reap() {
    std::erase_if(children_, [](pid_t pid) {
        int status = 0;
        pid_t result = waitpid(pid, &status, WNOHANG);
        // waitpid gives 0 while the child still runs, which keeps it listed; ECHILD means there is
        // no such child left to wait for.
        return result == pid || (result < 0 && errno == ECHILD);
    });
}

}  // namespace orvane
