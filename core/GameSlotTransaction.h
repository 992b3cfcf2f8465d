#pragma once
// The writes of one game-slot create or save, held back until every save step has succeeded.
//
// A save step reads the current state of its service when it runs, but does not write the slot's
// record yet: it stages the write here. Once the last step has succeeded the game-slot service
// runs the commits in the order they were staged, then saves the stores. When a step fails, no
// commit runs, so every slot keeps what it held before.
//
// A commit only moves what its step prepared into place: an assignment in memory (OnCommit), or
// an awaitable move of prepared files over the slot's old ones (OnCommitAsync). A step that
// prepares something outside memory (a copy of an engine save under a temporary name) registers
// an abort that discards it. When a step or a commit fails, every abort runs, the latest first;
// an abort must therefore also be harmless after its own commit ran.
#include <functional>
#include <vector>

#include "platform/tasks/Task.h"

namespace orvane {

class GameSlotTransaction {
public:
    void OnCommit(std::function<void()> commit);
    void OnCommitAsync(std::function<Task<>()> commit);
    void OnAbort(std::function<void()> abort);

private:
    friend class GameSlotsService;

    struct Commit {
        std::function<void()> now;
        std::function<Task<>()> awaited;
    };

    // Stops at the first commit that fails and passes its failure on.
    Task<> CommitAsync();
    // An abort that throws is logged; the others still run.
    void Abort() noexcept;

    std::vector<Commit> commits_;
    std::vector<std::function<void()>> aborts_;
};

}  // namespace orvane
