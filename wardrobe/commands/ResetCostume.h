#pragma once
// `@ResetCostume <character>`: takes the character's story costumes off.
#include "platform/vn/commands/Command.h"

namespace orvane {

class ResetCostume : public Command {
public:
    StringParameter Character{*this, "Character", "", NamelessRequired};

    Task<> ExecuteAsync(CancellationToken token) override;
};

}  // namespace orvane
