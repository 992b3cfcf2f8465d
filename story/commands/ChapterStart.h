#pragma once
// `@ChapterStart Name:CH1`: reports the chapter's start (progress 0) to analytics.
#include "platform/vn/commands/Command.h"

namespace orvane {

class ChapterStart : public Command {
public:
    StringParameter Name{*this, "Name"};
    Task<> ExecuteAsync(CancellationToken token) override;
};

}  // namespace orvane
