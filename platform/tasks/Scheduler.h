#pragma once
// Holds every task waiting on the frame loop and resumes them in the order they started waiting.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/tasks/TimeKind.h"
#include "platform/tasks/WaitNode.h"

namespace orvane {

struct TimeReadings {
    int64_t scaledNs = 0;
    int64_t unscaledNs = 0;
    int64_t realNs = 0;
    int64_t Of(TimeKind kind) const {
        switch (kind) {
            case TimeKind::Scaled: return scaledNs;
            case TimeKind::Unscaled: return unscaledNs;
            case TimeKind::Realtime: return realNs;
        }
        return realNs;
    }
};

class Scheduler {
public:
    // The scheduler of the running frame loop (set by FrameLoop).
    static Scheduler* Current();
    static void SetCurrent(Scheduler* scheduler);
    static Scheduler& Require();

    void WaitFrame(std::shared_ptr<detail::WaitNode> node);
    void WaitDelay(std::shared_ptr<detail::WaitNode> node, TimeKind kind, int64_t dueNs);
    void WaitUntil(std::shared_ptr<detail::WaitNode> node, std::function<bool()> predicate);
    void WaitEndOfFrame(std::shared_ptr<detail::WaitNode> node);

    // A new frame starts: frame waits added from now on belong to it and resume at the next one.
    void BeginFrame() { ++frame_; }
    // Resumes the waits that are ready; waits added meanwhile are left for the next frame.
    void ResumeReady(const TimeReadings& now);
    void ResumeEndOfFrame();

    const TimeReadings& Now() const { return now_; }
    void SetNow(const TimeReadings& now) { now_ = now; }
    size_t WaitingCount() const;

private:
    enum class Kind : uint8_t { Frame, Delay, Until };
    struct Entry {
        std::shared_ptr<detail::WaitNode> node;
        Kind kind;
        TimeKind timeKind;
        int64_t dueNs;
        std::function<bool()> predicate;
        int64_t frame = 0;  // the frame in which the wait began
    };
    bool IsReady(Entry& entry, const TimeReadings& now);

    std::vector<Entry> waiting_;
    std::vector<std::shared_ptr<detail::WaitNode>> endOfFrame_;
    TimeReadings now_;
    int64_t frame_ = 0;
};

}  // namespace orvane
