/*
 * Keeps suspended waits in two lists, one polled by ResumeReady and one emptied by
 * ResumeEndOfFrame. Each poll drops inactive nodes, resumes the ready ones and keeps the rest in
 * order. Resumed code runs inside these calls and may add waits, so both detach their list before
 * walking it.
 */
#include "platform/tasks/Scheduler.h"

#include <algorithm>
#include <stdexcept>

namespace orvane {

namespace {
Scheduler* current = nullptr;
}

Scheduler* Scheduler::Current() { return current; }

void Scheduler::SetCurrent(Scheduler* scheduler) { current = scheduler; }

Scheduler& Scheduler::Require() {
    if (!current) throw std::logic_error("No frame loop is running: create a FrameLoop before awaiting frames or delays.");
    return *current;
}

void Scheduler::WaitFrame(std::shared_ptr<detail::WaitNode> node) {
    waiting_.push_back({std::move(node), Kind::Frame, TimeKind::Scaled, 0, {}, frame_});
}

void Scheduler::WaitDelay(std::shared_ptr<detail::WaitNode> node, TimeKind kind, int64_t dueNs) {
    waiting_.push_back({std::move(node), Kind::Delay, kind, dueNs, {}});
}

void Scheduler::WaitUntil(std::shared_ptr<detail::WaitNode> node, std::function<bool()> predicate) {
    waiting_.push_back({std::move(node), Kind::Until, TimeKind::Scaled, 0, std::move(predicate)});
}

void Scheduler::WaitEndOfFrame(std::shared_ptr<detail::WaitNode> node) { endOfFrame_.push_back(std::move(node)); }

bool Scheduler::IsReady(Entry& entry, const TimeReadings& now) {
    switch (entry.kind) {
        // A wait begun in frame 5 stores 5: 5 < 5 keeps it waiting, and after BeginFrame moves to
        // 6 it resumes.
        case Kind::Frame: return entry.frame < frame_;  // not the frame it began waiting in
        case Kind::Delay: return now.Of(entry.timeKind) >= entry.dueNs;
        case Kind::Until: return entry.predicate();
    }
    return true;
}

void Scheduler::ResumeReady(const TimeReadings& now) {
    // Set before anything resumes, so tasks reading Now() see the same times this pass is judged
    // by.
    now_ = now;
    // Resumed tasks append new waits to waiting_; only the entries present now are looked at.
    std::vector<Entry> current;
    std::swap(current, waiting_);
    std::vector<Entry> kept;
    kept.reserve(current.size());
    for (auto& entry : current) {
        // Checked before IsReady, so the predicate of an abandoned or cancelled wait is not called
        // again.
        if (!entry.node->active) continue;
        if (IsReady(entry, now)) {
            entry.node->Resume();
        } else {
            kept.push_back(std::move(entry));
        }
    }
    // Older waits stay ahead of the ones added during this pass.
    kept.insert(kept.end(), std::make_move_iterator(waiting_.begin()), std::make_move_iterator(waiting_.end()));
    waiting_ = std::move(kept);
}

void Scheduler::ResumeEndOfFrame() {
    // A wait added by a resumed task lands in the emptied member list and is left for the next
    // call.
    auto current = std::move(endOfFrame_);
    endOfFrame_.clear();
    for (auto& node : current) node->Resume();
}

size_t Scheduler::WaitingCount() const {
    return static_cast<size_t>(std::count_if(waiting_.begin(), waiting_.end(),
                                             [](const Entry& entry) { return entry.node->active; })) +
           endOfFrame_.size();
}

}  // namespace orvane
