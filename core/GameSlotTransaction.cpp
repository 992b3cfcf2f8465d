/*
 * Collects staged writes with the flag of the step that staged them, then either commits or aborts
 * them. The flag is read when an entry's turn comes, not when it is staged, so a step removed
 * during an earlier await is still skipped.
 */
#include "core/GameSlotTransaction.h"

#include <exception>
#include <string>
#include <utility>

#include "platform/engine/Log.h"

namespace orvane {

void GameSlotTransaction::OnCommit(std::function<void()> commit) {
    commits_.push_back({std::move(commit), {}, staging_});
}

void GameSlotTransaction::OnCommitAsync(std::function<Task<>()> commit) {
    commits_.push_back({{}, std::move(commit), staging_});
}

void GameSlotTransaction::OnAbort(std::function<void()> abort) { aborts_.push_back({std::move(abort), staging_}); }

Task<> GameSlotTransaction::CommitAsync() {
    // Nothing may be staged while this loop is suspended: growing commits_ could move the entry in
    // use.
    for (auto& commit : commits_) {
        if (!commit.awaited || !IsRegistered(commit.registered)) continue;
        Task<> running = commit.awaited();
        co_await running;
    }
    for (auto& commit : commits_) {
        if (commit.now && IsRegistered(commit.registered)) commit.now();
    }
}

void GameSlotTransaction::Abort() noexcept {
    for (auto entry = aborts_.rbegin(); entry != aborts_.rend(); ++entry) {
        if (!entry->abort || !IsRegistered(entry->registered)) continue;
        // The method is noexcept, so an exception leaving this loop would end the program.
        try {
            entry->abort();
        } catch (const std::exception& error) {
            Log::Error(std::string("Failed to discard a staged game slot write: ") + error.what());
        } catch (...) {
            Log::Error("Failed to discard a staged game slot write");
        }
    }
}

}  // namespace orvane
