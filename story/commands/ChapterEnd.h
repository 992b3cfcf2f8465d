#pragma once
// `@ChapterEnd Name:CH1`: reports the chapter's end (progress 100) to analytics.
#include "platform/vn/commands/Command.h"

namespace orvane {

class ChapterEnd : public Command {
public:
    StringParameter Name{*this, "Name"};
    Task<> ExecuteAsync(CancellationToken token) override;
};

}  // namespace orvane
