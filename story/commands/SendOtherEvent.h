#pragma once
// `@SendOtherEvent group:door value:open`: reports a story event of the current chapter to
// analytics. Both parameters are needed.
#include "platform/vn/commands/Command.h"

namespace orvane {

class SendOtherEvent : public Command {
public:
    StringParameter Group{*this, "group"};
    StringParameter Value{*this, "value"};
    Task<> ExecuteAsync(CancellationToken token) override;
};

}  // namespace orvane
