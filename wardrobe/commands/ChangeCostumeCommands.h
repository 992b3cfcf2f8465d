#pragma once
// `@changeCostume char:<character> type:<set type> setName:<set> [onlyDefaultSet:false]`: dresses a
// character in a story costume over what it wears. With onlyDefaultSet (the default) the costume
// applies only while the character wears the default set of that type, so a set the player chose
// in the wardrobe is not covered.
#include "platform/vn/commands/Command.h"

namespace orvane {

class ChangeCostumeCommands : public Command {
public:
    StringParameter Character{*this, "Character", "char", Required};
    StringParameter SetType{*this, "SetType", "type", Required};
    StringParameter SetName{*this, "SetName", "setName", Required};
    BooleanParameter OnlyDefaultSet{*this, "OnlyDefaultSet", "onlyDefaultSet"};

    Task<> ExecuteAsync(CancellationToken token) override;
};

}  // namespace orvane
