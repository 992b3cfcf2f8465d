#pragma once
// Script functions on event points: whether a point exists, was ever visited, or is on the
// current story path. Each takes the point's name and gives a boolean; a missing service is
// logged and gives false.
#include <string_view>

namespace orvane {

class ScriptFunctions;

class EventExpressionFunctions {
public:
    // The name as passed: storage keys are lower case, so only a lower-case name can match.
    static bool IsEventExist(std::string_view eventName);
    static bool IsEventVisited(std::string_view eventName);
    static bool IsEventInPath(std::string_view eventName);
    static bool IsEventVisitedButNoInPath(std::string_view eventName);

    static void Register(ScriptFunctions& functions);
};

}  // namespace orvane
