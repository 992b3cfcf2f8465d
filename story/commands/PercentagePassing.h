#pragma once
// `@ChapterPercentage CH1.40`: reports progress through the chapter, in percent, to analytics.
// A name without a percentage reports 0.
#include "platform/vn/commands/Command.h"

namespace orvane {

class PercentagePassing : public Command {
public:
    NamedIntegerParameter Name{*this, "Name", "", Nameless};
    Task<> ExecuteAsync(CancellationToken token) override;
};

}  // namespace orvane
