#pragma once
// Builds the story's script variables from the story path: runs the reward lines of every point
// newly added to the path, and rebuilds the variables by replaying the whole path.
//
// The story variables are those an add, reduce or set line of the loaded points names. A replay
// is a function of the stored state: it first puts every story variable back to the path's base
// (PathHistoryService::Base; absent when the base has no entry), then runs the path, so replaying
// at every launch, chapter load or slot load gives the same values. The base is what the path
// starts from: a reset of the path makes the variables as they are the new base (a reset keeps
// them), and the date path adds its lines to the base as well as to the variables. A base that is
// unknown (a record from before it was kept) is made the old way: the counted variables at 0, the
// others as they are. Costume lines give the same result however often they run.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/tasks/Event.h"
#include "platform/tasks/Subscription.h"
#include "platform/tasks/Task.h"
#include "platform/vn/EngineService.h"
#include "story/EventPoint.h"
#include "story/PathHistoryRecords.h"

namespace orvane {

class EventPointsService;
class PathHistoryService;
class ScriptVariables;

class HistoryPathVariablesService final : public EngineService {
public:
    static constexpr const char* kDatePathPoint = "UnlockAllNames";

    HistoryPathVariablesService(ScriptVariables& variables, PathHistoryService& path, EventPointsService& points);

    // Joins the path's events and registers the story-state script functions on the player.
    Task<> InitializeAsync() override;
    void DestroyService() override;

    // Runs to its end before it returns. A path name the points do not have is skipped with a
    // warning; VariablesRestoredEvent is raised at the end.
    Task<> RestoreVariables();
    // Runs the reward lines of "UnlockAllNames" once; fails with "Point UnlockAllNames not found".
    Task<> ApplyDatePath();
    Event<>& VariablesRestoredEvent() { return restored_; }

    // Bad lines are logged and skipped; the next line still runs.
    void HandlePoint(const EventPoint& point);

    // base + delta, at least 0, at most the int range (computed in 64 bits). The variable is
    // created when absent.
    void ChangeVariableCount(std::string_view variableName, int64_t delta);
    // Writes the text as a script literal: "true" a bool, "12" an int, other text as text.
    void SetVariable(std::string_view variableName, std::string_view value);
    void ChangeCostume(const std::string& character, const std::string& setType, const std::string& setName);
    void ResetCostumes();
    void ResetCostume(const std::string& character);

    // The variable as an integer: an int, or a text that reads as one; 0 otherwise.
    static int ReadCount(const ScriptVariables& variables, std::string_view variableName);
    // Every variable an add or reduce line of the loaded points names, each once, in line order.
    std::vector<std::string> CountedVariables() const;
    // Every variable an add, reduce or set line of the loaded points names, each once.
    std::vector<std::string> StoryVariables() const;

private:
    void RunLine(const EventPoint& point, const std::string& line);
    // The story variables that exist, with their values.
    VariableBase CurrentStoryVariables() const;
    // The base of a path stored before the base was kept.
    VariableBase PreviousBase() const;
    void ApplyBase(const VariableBase& base);
    void RedrawCharacter(const std::string& character);

    Event<> restored_;
    ScriptVariables& variables_;
    PathHistoryService& path_;
    EventPointsService& points_;
    Subscription addedSubscription_;
    Subscription loadedSubscription_;
    Subscription resetSubscription_;
};

}  // namespace orvane
