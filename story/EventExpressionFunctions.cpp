/*
 * Answers script questions about event points by asking the point and path services. The visited
 * and path checks first lower-case the name and confirm that the point exists, so a misspelled
 * name is logged and gives false. Services are looked up on each call, so Register does not need
 * them to be running yet.
 */
#include "story/EventExpressionFunctions.h"

#include <string>

#include "platform/engine/Log.h"
#include "platform/vn/Engine.h"
#include "platform/vn/ScriptFunctions.h"
#include "story/EventPointsService.h"
#include "story/PathHistoryService.h"

namespace orvane {

namespace {

// Lower-cases the name and logs when no point has it.
bool ExistsLowered(std::string_view eventName, std::string& lowered) {
    // Filled even when the point is unknown, so the error shows the key that was searched for.
    lowered = PointKey(eventName);
    // With no EventPointsService this logs its own error and the one below follows, so one call
    // leaves two lines.
    if (EventExpressionFunctions::IsEventExist(lowered)) return true;
    Log::Error(lowered + " event doesnt exist");
    return false;
}

}  // namespace

bool EventExpressionFunctions::IsEventExist(std::string_view eventName) {
    auto* points = Engine::TryGetService<EventPointsService>();
    if (!points) {
        Log::Error("EventPointsService not found");
        return false;
    }
    // A service whose storage is not loaded yet gives false without a log line of its own. The
    // name is not lowered here: for a stored "intro", asking for "Intro" gives false.
    return points->Storage() && points->Storage()->Contains(eventName);
}

bool EventExpressionFunctions::IsEventVisited(std::string_view eventName) {
    std::string name;
    if (!ExistsLowered(eventName, name)) return false;
    auto* points = Engine::TryGetService<EventPointsService>();
    if (!points) {
        Log::Error("EventPointsService not found");
        return false;
    }
    return points->IsPointVisited(name);
}

bool EventExpressionFunctions::IsEventInPath(std::string_view eventName) {
    std::string name;
    if (!ExistsLowered(eventName, name)) return false;
    auto* path = Engine::TryGetService<PathHistoryService>();
    if (!path) {
        Log::Error("PathHistoryService not found");
        return false;
    }
    return path->IsInPath(name);
}

bool EventExpressionFunctions::IsEventVisitedButNoInPath(std::string_view eventName) {
    // Both calls get the original name, as each lowers it itself. For a point that is unknown or
    // was not visited the first call settles it, and the path is not asked.
    return IsEventVisited(eventName) && !IsEventInPath(eventName);
}

void EventExpressionFunctions::Register(ScriptFunctions& functions) {
    // These strings are the names scripts call, so changing one breaks the scripts that use it.
    // Each lambda owns its string, which keeps the view passed on valid for the whole call.
    functions.Register("IsEventExist", [](std::string name) { return IsEventExist(name); });
    functions.Register("IsEventVisited", [](std::string name) { return IsEventVisited(name); });
    functions.Register("IsEventInPath", [](std::string name) { return IsEventInPath(name); });
    functions.Register("IsEventVisitedButNoInPath", [](std::string name) { return IsEventVisitedButNoInPath(name); });
}

}  // namespace orvane
