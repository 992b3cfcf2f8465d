#pragma once
// One file written by fire-and-forget saves. The contents are the snapshot taken when the save is
// asked for; writes happen in the order asked, off the main thread, and while one is in flight at
// most one rewrite waits behind it (a newer request replaces the waiting one). A failed write is
// logged; the next request writes the whole snapshot again.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/tasks/Task.h"

namespace orvane {

class CoalescingSaver {
public:
    using Writer = std::function<bool(const std::filesystem::path&, const std::string&)>;

    explicit CoalescingSaver(std::filesystem::path file, Writer writer = {});

    // Completes with whether the write that carried this snapshot (or a newer one) succeeded.
    Task<bool> SaveAsync(std::string contents);
    // Completes when nothing is in flight or waiting.
    Task<> FlushAsync();
    // Writes the waiting snapshot now, on this thread (quit, or no frame loop running).
    void FlushNow();

    bool IsBusy() const;
    const std::filesystem::path& File() const { return file_; }

private:
    struct Shared;
    static Task<> Pump(std::shared_ptr<Shared> shared);

    std::filesystem::path file_;
    std::shared_ptr<Shared> shared_;
};

}  // namespace orvane
