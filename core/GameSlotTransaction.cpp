#include "core/GameSlotTransaction.h"

#include <exception>
#include <string>
#include <utility>

#include "platform/engine/Log.h"

namespace orvane {

void GameSlotTransaction::OnCommit(std::function<void()> commit) { commits_.push_back({std::move(commit), {}}); }

void GameSlotTransaction::OnCommitAsync(std::function<Task<>()> commit) { commits_.push_back({{}, std::move(commit)}); }

void GameSlotTransaction::OnAbort(std::function<void()> abort) { aborts_.push_back(std::move(abort)); }

Task<> GameSlotTransaction::CommitAsync() {
    for (auto& commit : commits_) {
        if (commit.now) {
            commit.now();
        } else if (commit.awaited) {
            Task<> running = commit.awaited();
            co_await running;
        }
    }
}

void GameSlotTransaction::Abort() noexcept {
    for (auto abort = aborts_.rbegin(); abort != aborts_.rend(); ++abort) {
        if (!*abort) continue;
        try {
            (*abort)();
        } catch (const std::exception& error) {
            Log::Error(std::string("Failed to discard a staged game slot write: ") + error.what());
        } catch (...) {
            Log::Error("Failed to discard a staged game slot write");
        }
    }
}

}  // namespace orvane
