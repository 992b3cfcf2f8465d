#pragma once
// `@debug text`: writes the text as an information log line.
#include "platform/vn/commands/Command.h"

namespace orvane {

class DebugLogCommand : public Command {
public:
    StringParameter Message{*this, "Message", "", NamelessRequired};
    Task<> ExecuteAsync(CancellationToken token) override;
};

}  // namespace orvane
