#pragma once
// The story path: the ordered points reached on the current play-through, each once. Also keeps
// named copies of the path (the history) and one path state per game slot.
//
// Every successful visit reaches OnVisitedPoint: a point not yet on the path is appended and
// AddedPointEvent raised (its rewards then run); one already there only logs a warning.
//
// With the path it keeps the base: the story variables its replay starts from. The service only
// stores it (the history variables write it); it travels with the path into the global store and
// the game slots, and a named copy is replayed from the current base (every copy was saved since
// the last reset, so under that base).
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/tasks/Event.h"
#include "platform/tasks/Subscription.h"
#include "platform/tasks/Task.h"
#include "platform/vn/EngineService.h"
#include "platform/vn/IStatefulService.h"
#include "story/EventPoint.h"
#include "story/PathHistoryRecords.h"

namespace orvane {

class EventPointsService;
class GameSlotTransaction;
class GameSlotsService;
class IReadOnlyGameSlot;

class PathHistoryService final : public EngineService, public IStatefulService {
public:
    // Legacy record of the global store, read only when no PathState is stored.
    struct GlobalState {
        std::vector<std::string> Path;
        SerializablePathHistory History;
        NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(GlobalState, Path, History)
    };

    static constexpr int kSlotLoadPriority = 0;

    PathHistoryService(EventPointsService& points, GameSlotsService& slots);
    ~PathHistoryService() override;

    const std::vector<std::string>& Path() const { return path_; }
    bool IsInPath(std::string_view name) const { return onPath_.find(name) != onPath_.end(); }
    const SerializablePathHistoryV2& History() const { return history_; }
    const SerializableSlotsPath& SlotStates() const { return slots_; }

    // Stores a copy of the path under the name, replacing an older copy of that name.
    void SavePath(const std::string& saveName);
    // Logs "Save <name> is not found" and changes nothing when there is no such copy.
    void LoadPath(const std::string& saveName);
    // Empties the path and drops every named copy; changes no variable. Raises PathResetEvent,
    // so that the base takes the variables as they are.
    void ResetPath();

    // Unknown (absent) after loading a record written before the base was kept.
    const std::optional<VariableBase>& Base() const { return base_; }
    void SetBase(VariableBase base) { base_ = std::move(base); }

    Event<const EventPoint&>& AddedPointEvent() { return added_; }
    Event<>& PathResetEvent() { return reset_; }
    Event<const std::vector<std::string>&>& PathLoadedEvent() { return loaded_; }
    Event<const std::vector<std::string>&>& PathSavedEvent() { return saved_; }

    Task<> InitializeAsync() override;
    void DestroyService() override;

    bool IsBoundTo(StoreKind kind) const override { return kind == StoreKind::Global; }
    void SaveServiceState(StateStore& store) override;
    void LoadServiceState(const StateStore& store) override;

private:
    void OnVisitedPoint(const EventPoint& point);
    Task<> OnSlotSaved(const IReadOnlyGameSlot& slot, GameSlotTransaction& transaction);
    Task<> OnSlotLoaded(const IReadOnlyGameSlot& slot);
    void RemoveSlotSteps();
    void ReplacePath(std::vector<std::string> path);

    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };

    EventPointsService& points_;
    GameSlotsService& gameSlots_;
    SerializablePathHistoryV2 history_;
    SerializableSlotsPath slots_;
    std::vector<std::string> path_;
    // A new installation replays from nothing.
    std::optional<VariableBase> base_ = VariableBase{};
    // The names of the path, for lookups that do not walk it.
    std::unordered_set<std::string, NameHash, std::equal_to<>> onPath_;
    Event<const EventPoint&> added_;
    Event<> reset_;
    Event<const std::vector<std::string>&> loaded_;
    Event<const std::vector<std::string>&> saved_;
    Subscription visitedSubscription_;
    Subscription visitedFirstTimeSubscription_;
    bool stepsRegistered_ = false;
};

}  // namespace orvane
