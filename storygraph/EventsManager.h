#pragma once
// Story event flags: an integer 1 in player preferences under the trimmed event name. A flag
// shares the preference keys with everything else kept there, so a name that is one of the
// game's own keys (stats, positions, tester overrides, options, chapter keys) is refused.
#include <string_view>

namespace orvane {

class EventsManager {
public:
    // Not blank, and the trimmed name is [A-Za-z_][A-Za-z0-9_]*.
    static bool IsValidEventName(std::string_view name);
    // Does not write the preferences file. False (with a warning) for a reserved name.
    static bool MarkEventSeen(std::string_view name);
    static bool HasEvent(std::string_view name);
    // One of the game's own preference keys.
    static bool IsReservedKey(std::string_view name);
};

}  // namespace orvane
