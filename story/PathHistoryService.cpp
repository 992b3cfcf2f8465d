/*
 * Tracks the visited points as the current path and copies it to and from named saves, game slots
 * and the global store. Both visit subscriptions lead to one handler, which appends a new name and
 * then raises the added event; every wholesale change of the path goes through ReplacePath. The
 * slot steps exist only once InitializeAsync has run: saving puts path, history and base into the
 * slot map, loading brings them back. The slot map itself reaches the global store only through
 * SaveServiceState.
 */
#include "story/PathHistoryService.h"

#include "core/GameSlotTransaction.h"
#include "core/GameSlotsService.h"
#include "core/IReadOnlyGameSlot.h"
#include "platform/engine/Log.h"
#include "story/EventPointsService.h"

namespace orvane {

namespace {

constexpr const char* kSaveStep = "OnSlotSaved";
constexpr const char* kLoadStep = "OnSlotLoaded";

// The legacy history joined names with "|"; empty pieces are names too.
std::vector<std::string> SplitJoinedPath(const std::string& joined) {
    // Starting with one empty name keeps empty pieces: "a||b" gives "a", "" and "b", and an empty
    // text gives one empty name, not an empty list.
    std::vector<std::string> names(1);
    for (char c : joined) {
        if (c == '|') {
            names.emplace_back();
        } else {
            names.back().push_back(c);
        }
    }
    return names;
}

}  // namespace

PathHistoryService::PathHistoryService(EventPointsService& points, GameSlotsService& slots)
    : points_(points), gameSlots_(slots) {
    visitedSubscription_ = points_.VisitedPointEvent().Subscribe([this](const EventPoint& point) { OnVisitedPoint(point); });
    visitedFirstTimeSubscription_ =
        points_.VisitedPointFirstTimeEvent().Subscribe([this](const EventPoint& point) { OnVisitedPoint(point); });
}

PathHistoryService::~PathHistoryService() {
    RemoveSlotSteps();
}

Task<> PathHistoryService::InitializeAsync() {
    gameSlots_.AddLoadSlotTask({this, kLoadStep}, [this](const IReadOnlyGameSlot& slot) { return OnSlotLoaded(slot); },
                               kSlotLoadPriority);
    gameSlots_.AddSaveSlotTask({this, kSaveStep}, [this](const IReadOnlyGameSlot& slot, GameSlotTransaction& transaction) {
        return OnSlotSaved(slot, transaction);
    });
    stepsRegistered_ = true;
    co_return;
}

void PathHistoryService::DestroyService() {
    visitedSubscription_.Reset();
    visitedFirstTimeSubscription_.Reset();
    RemoveSlotSteps();
}

void PathHistoryService::RemoveSlotSteps() {
    // DestroyService and the destructor both come here, so the flag makes the second call do
    // nothing.
    if (!stepsRegistered_) return;
    stepsRegistered_ = false;
    gameSlots_.RemoveLoadSlotTask({this, kLoadStep}, kSlotLoadPriority);
    gameSlots_.RemoveSaveSlotTask({this, kSaveStep});
}

void PathHistoryService::OnVisitedPoint(const EventPoint& point) {
    if (IsInPath(point.Name)) {
        Log::Warning("Repeat add event point " + point.Name);
        return;
    }
    // List and set are both updated before the event, so a handler that calls IsInPath already
    // finds the new point.
    path_.push_back(point.Name);
    onPath_.insert(point.Name);
    added_.Raise(point);
}

void PathHistoryService::SavePath(const std::string& saveName) {
    history_.Entries[saveName] = PathList{path_};
    saved_.Raise(path_);
}

void PathHistoryService::LoadPath(const std::string& saveName) {
    auto it = history_.Entries.find(saveName);
    if (it == history_.Entries.end()) {
        Log::Error("Save " + saveName + " is not found");
        return;
    }
    // Works on a copy, so the named entry stays in the history and can be loaded again. History
    // and base are left alone.
    ReplacePath(it->second.Path);
    loaded_.Raise(path_);
}

void PathHistoryService::ResetPath() {
    ReplacePath({});
    history_.Entries.clear();
    reset_.Raise();
}

void PathHistoryService::ReplacePath(std::vector<std::string> path) {
    path_ = std::move(path);
    // Built from path_, because the parameter has been moved from by now. Filling only one of the
    // two would make IsInPath disagree with Path.
    onPath_ = {path_.begin(), path_.end()};
}

Task<> PathHistoryService::OnSlotSaved(const IReadOnlyGameSlot& slot, GameSlotTransaction& transaction) {
    // Taken now, written only when every step of the save has succeeded.
    transaction.OnCommit([this, id = slot.ID(), state = PathState{path_, history_, base_}]() mutable {
        slots_.Entries[id] = std::move(state);
    });
    co_return;
}

Task<> PathHistoryService::OnSlotLoaded(const IReadOnlyGameSlot& slot) {
    // A slot without an entry gets a default PathState, which is kept in the map and loaded like
    // any other, so nothing of the previous slot's state carries over.
    auto [it, added] = slots_.Entries.try_emplace(slot.ID());
    history_ = it->second.History;
    base_ = it->second.Base;
    ReplacePath(it->second.Path);
    loaded_.Raise(path_);
    co_return;
}

void PathHistoryService::SaveServiceState(StateStore& store) {
    store.SetRecord(PathState{path_, history_, base_});
    store.SetRecord(slots_);
}

void PathHistoryService::LoadServiceState(const StateStore& store) {
    // Read before the branches because it applies to current and legacy stores alike. With neither
    // path record present, path, history and base keep their values.
    slots_ = store.GetRecordOrDefault<SerializableSlotsPath>();
    if (auto state = store.TryGetRecord<PathState>()) {
        ReplacePath(std::move(state->Path));
        history_ = std::move(state->History);
        base_ = std::move(state->Base);
        return;
    }
    if (auto legacy = store.TryGetRecord<GlobalState>()) {
        ReplacePath(std::move(legacy->Path));
        history_ = {};
        base_.reset();
        for (const auto& [name, joined] : legacy->History.Entries) {
            // A legacy entry "A|B" becomes the two names "A" and "B".
            history_.Entries[name] = PathList{SplitJoinedPath(joined)};
        }
    }
}

}  // namespace orvane
