#pragma once
// The writes of one game-slot create or save, held back until every save step has succeeded.
//
// A save step reads the current state of its service when it runs, but does not write the slot's
// record yet: it stages the write here. Once the last step has succeeded the game-slot service
// runs the commits in the order they were staged, then saves the stores. When a step fails, no
// commit runs, so every slot keeps what it held before.
//
// A commit only moves what its step prepared into place: an assignment in memory (OnCommit), or
// an awaitable move of prepared files over the slot's old ones (OnCommitAsync). The awaitable
// commits can fail, so they all run first, in the order staged; the assignments follow only once
// every one of them has succeeded, so a failed commit leaves memory as it was. A step that
// prepares something outside memory (a copy of an engine save under a temporary name) registers
// an abort that discards it. When a step or a commit fails, every abort runs, the latest first;
// an abort must therefore also be harmless after its own commit ran.
//
// The commits and aborts of a step that was removed from the game-slot service meanwhile are
// skipped: they would reach into an owner that may be gone.
#include <functional>
#include <memory>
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

    // Null for what was staged outside a step run; else false once the step was removed.
    using Registered = std::shared_ptr<const bool>;
    struct Commit {
        std::function<void()> now;
        std::function<Task<>()> awaited;
        Registered registered;
    };
    struct AbortEntry {
        std::function<void()> abort;
        Registered registered;
    };

    // What is staged from now on belongs to this step.
    void SetStagingStep(Registered registered) { staging_ = std::move(registered); }
    // Stops at the first commit that fails and passes its failure on.
    Task<> CommitAsync();
    // An abort that throws is logged; the others still run.
    void Abort() noexcept;
    static bool IsRegistered(const Registered& registered) { return !registered || *registered; }

    std::vector<Commit> commits_;
    std::vector<AbortEntry> aborts_;
    Registered staging_;
};

}  // namespace orvane
