/*
 * Trims each event line and offers it to three handlers in turn, stopping at the first that takes
 * it. Lines run in list order, so a later one works with the stats and flags an earlier one
 * changed.
 */
#include "storygraph/NodeEventExecutor.h"

#include <string>

#include "platform/engine/Log.h"
#include "storygraph/ConditionalCommand.h"
#include "storygraph/EventsManager.h"
#include "storygraph/StatsManager.h"
#include "storygraph/TextTrim.h"

namespace orvane {

void NodeEventExecutor::ExecuteAll(const std::vector<std::string>& events) {
    for (const auto& line : events) Execute(line);
}

void NodeEventExecutor::Execute(std::string_view raw) {
    // A blank line ends quietly here instead of reaching the warning.
    if (IsBlankText(raw)) return;
    const auto line = TrimText(raw);
    if (ConditionalCommand::TryExecute(line)) return;
    int newValue = 0;
    if (StatsManager::TryApplyCommand(line, newValue)) return;
    if (EventsManager::IsValidEventName(line)) {
        EventsManager::MarkEventSeen(line);
        return;
    }
    Log::Warning("[Scenara] Unrecognized node event: '" + std::string(line) + "'");
}

}  // namespace orvane
