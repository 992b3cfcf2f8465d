/*
 * Turns the reader's place and time into analytics events. BuildNodeOrder supplies the numbers
 * CurrentPct works from, and StartSession sets the mark ElapsedSeconds measures from, so both
 * belong before the Log methods. Time from earlier visits is read from player preferences and
 * added to the running session. LogExit leaves a moment and a balance there, which a later
 * LogResume compares with the present.
 */
#include "storygraph/ChapterProgressLog.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <deque>

#include "core/BalanceService.h"
#include "core/SdkAnalyticSender.h"
#include "monetization/AdsService.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/WallClock.h"
#include "platform/vn/Engine.h"
#include "storygraph/StoryObject.h"

namespace orvane {

namespace {
std::string NodeId(const NodeData* node) { return node ? node->guid.substr(0, 8) : std::string(); }
}  // namespace

void ChapterProgressLog::BuildNodeOrder(const StoryObject* story) {
    nodeOrder_.clear();
    if (!story || !story->GetFirstNode()) return;
    // A part is ordered once, also when end nodes of several parts name it or the parts loop.
    std::deque<const StoryObject*> parts{story};
    std::set<const StoryObject*> seenParts{story};
    while (!parts.empty()) {
        const StoryObject* part = parts.front();
        parts.pop_front();
        std::deque<const NodeData*> queue{part->GetFirstNode()};
        while (!queue.empty()) {
            const NodeData* node = queue.front();
            queue.pop_front();
            // Two links can queue the same node before it is numbered, so the test is repeated
            // when it leaves the queue.
            if (!node || nodeOrder_.contains(node->guid)) continue;
            // The size before the insert is the next free number, so the first node gets 0.
            const int number = static_cast<int>(nodeOrder_.size());
            nodeOrder_.emplace(node->guid, number);
            // The insert both tests and marks the part, so a part without a first node is marked
            // too and then passed over.
            if (node->endNode && node->nextStoryPart && seenParts.insert(node->nextStoryPart).second &&
                node->nextStoryPart->GetFirstNode()) {
                parts.push_back(node->nextStoryPart);
            }
            // A node with fewer than two choices still has one link to follow, at index 0.
            const int links = node->choices < 2 ? 1 : node->choices;
            for (int i = 0; i < links; ++i) {
                const NodeData* next = part->GetNextNode(node->guid, i);
                if (next && !nodeOrder_.contains(next->guid)) queue.push_back(next);
            }
        }
    }
    // CurrentPct divides by this, so it must not be 0.
    nodeTotal_ = std::max<int>(1, static_cast<int>(nodeOrder_.size()));
}

void ChapterProgressLog::ResetForFreshStart() {
    PlayerPrefs::SetFloat(TimeKey, 0.0f);
    PlayerPrefs::SetInt(PctKey, 0);
}

void ChapterProgressLog::StartSession() { sessionStart_ = Time::RealtimeSinceStartup(); }

// Gives -1 for a missing or unnumbered node. Numbers start at 0, so the last of 40 nodes gives 39
// * 100 / 40 = 97, and 100 is not reached.
int ChapterProgressLog::CurrentPct(const NodeData* node) const {
    if (!node) return -1;
    auto found = nodeOrder_.find(node->guid);
    if (found == nodeOrder_.end()) return -1;
    return std::clamp(found->second * 100 / nodeTotal_, 0, 100);
}

double ChapterProgressLog::ElapsedSeconds() const {
    return PlayerPrefs::GetFloat(TimeKey, 0.0f) + (Time::RealtimeSinceStartup() - sessionStart_);
}

void ChapterProgressLog::PersistTime() {
    PlayerPrefs::SetFloat(TimeKey, static_cast<float>(ElapsedSeconds()));
    // The time just stored must not be counted twice, so the session starts over from here.
    sessionStart_ = Time::RealtimeSinceStartup();
    PlayerPrefs::Save();
}

// Gives -1 when there is no balance service; LogResume relies on that to tell an unknown balance
// from an empty one.
int ChapterProgressLog::TimeLeft() {
    auto* balance = Engine::TryGetService<BalanceService>();
    return balance ? balance->Balance().TimeCurrency : -1;
}

void ChapterProgressLog::LogProgress(const NodeData* node) {
    const int pct = CurrentPct(node);
    if (pct < 0) return;
    // Integer division rounds down to a step: 37 / 5 * 5 = 35.
    const int step = pct / 5 * 5;
    // Only a step above the highest one stored is sent, so rereading earlier nodes sends nothing.
    // Step 0 is never sent, as the default is already 0.
    if (PlayerPrefs::GetInt(PctKey, 0) >= step) return;
    PlayerPrefs::SetInt(PctKey, step);
    SdkAnalyticSender::Event("ch_progress", {{"chapter", Chapter}, {"pct", step}, {"node", NodeId(node)},
                                             {"elapsed_s", static_cast<int>(ElapsedSeconds())}});
}

void ChapterProgressLog::LogChoice(const NodeData* node, const std::string& group, int index,
                                   const std::function<bool(int)>& isOpen) {
    if (!node) return;
    int minPrice = 0, maxPrice = 0;
    bool anyOpen = false;
    // Looks at the first three choices at most and skips closed ones, so the range covers what the
    // reader could pick.
    for (int i = 0; i < std::min(node->choices, 3); ++i) {
        if (!isOpen(i)) continue;
        const int price = node->GetChoicePrice(i);
        maxPrice = std::max(maxPrice, price);
        // The first open price replaces the starting 0, which would otherwise win the minimum:
        // prices 30 and 10 give 30, then 10.
        minPrice = anyOpen ? std::min(minPrice, price) : price;
        anyOpen = true;
    }
    const int price = node->GetChoicePrice(index);
    // With open prices 0, 20 and 50 and index 1 picked, this sends option 2, price 20, paid true
    // and cheapest false. A tie with the lowest price counts as cheapest.
    SdkAnalyticSender::Event("ch_choice", {{"chapter", Chapter}, {"node", group}, {"option", index + 1}, {"price", price},
                                           {"paid", price > 0}, {"cheapest", price <= minPrice}, {"min_price", minPrice},
                                           {"max_price", maxPrice}, {"time_left", TimeLeft()}, {"pct", CurrentPct(node)},
                                           {"elapsed_s", static_cast<int>(ElapsedSeconds())}});
}

void ChapterProgressLog::LogNoCurrency(const NodeData* node, int cost) {
    if (!node) return;
    auto* ads = Engine::TryGetService<AdsService>();
    const std::string offer = ads && ads->LoadedRewardVideo() ? "rewarded" : "shop";
    // These static fields hold one shortage, so each new one replaces the one before.
    SdkAnalyticSender::LastNoCurrencyNode = NodeId(node);
    SdkAnalyticSender::LastNoCurrencyChapter = Chapter;
    SdkAnalyticSender::LastNoCurrencyAt = Time::RealtimeSinceStartup();
    SdkAnalyticSender::Event("ch_no_currency", {{"chapter", Chapter}, {"node", NodeId(node)}, {"price", cost},
                                                {"time_left", TimeLeft()}, {"offer", offer}, {"pct", CurrentPct(node)}});
}

void ChapterProgressLog::LogExit(const NodeData* node, const std::string& reason) {
    if (finished_ || !node) return;
    SdkAnalyticSender::Event("ch_exit", {{"chapter", Chapter}, {"reason", reason}, {"pct", CurrentPct(node)}, {"node", NodeId(node)},
                                         {"elapsed_s", static_cast<int>(ElapsedSeconds())}, {"time_left", TimeLeft()}});
    PersistTime();
    // Ticks need 64 bits, so they are kept as text and parsed back in LogResume.
    PlayerPrefs::SetString(ExitAtKey, std::to_string(WallClock::Current().UtcNow().UtcTicks()));
    PlayerPrefs::SetInt(ExitTimeLeftKey, TimeLeft());
    PlayerPrefs::Save();
}

void ChapterProgressLog::LogResume(const NodeData* node, const std::string& how) {
    if (finished_ || !node) return;
    const std::string stored = PlayerPrefs::GetString(ExitAtKey);
    int64_t exitAt = 0;
    auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), exitAt);
    // Only a complete positive number counts as an exit moment; empty text, trailing characters or
    // an overflow end the call before anything is sent.
    if (stored.empty() || error != std::errc() || end != stored.data() + stored.size() || exitAt <= 0) return;
    const int64_t away = WallClock::Current().UtcNow().UtcTicks() - exitAt;
    const int before = PlayerPrefs::GetInt(ExitTimeLeftKey, -1);
    const int now = TimeLeft();
    // Minutes are cut to whole ones, so 150 seconds away gives 2. With no known balance at the
    // exit the gain is sent as 0.
    SdkAnalyticSender::Event("ch_resume", {{"chapter", Chapter}, {"how", how},
                                           {"away_min", static_cast<int>(away / DateTime::kTicksPerMinute)},
                                           {"pct", CurrentPct(node)}, {"node", NodeId(node)}, {"time_left_before", before},
                                           {"time_left", now}, {"time_gained", before < 0 ? 0 : now - before}});
    // Dropped so that one exit leads to one resume event at most.
    PlayerPrefs::DeleteKey(ExitAtKey);
}

void ChapterProgressLog::LogFinished() {
    if (finished_) return;
    finished_ = true;
    SdkAnalyticSender::Event("ch_complete_time", {{"chapter", Chapter}, {"elapsed_s", static_cast<int>(ElapsedSeconds())}});
}

}  // namespace orvane
