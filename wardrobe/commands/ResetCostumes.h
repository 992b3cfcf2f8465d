#pragma once
// `@resetCostumes`: takes every character's story costumes off.
#include "platform/vn/commands/Command.h"

namespace orvane {

class ResetCostumes : public Command {
public:
    Task<> ExecuteAsync(CancellationToken token) override;
};

}  // namespace orvane
