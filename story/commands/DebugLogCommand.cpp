/*
 * Logs the message if one is given and finishes without ever suspending.
 */
#include "story/commands/DebugLogCommand.h"

#include "platform/engine/Log.h"

namespace orvane {

Task<> DebugLogCommand::ExecuteAsync(CancellationToken) {
    if (Message.HasValue()) Log::Info(Message.Value());
    co_return;
}

}  // namespace orvane
