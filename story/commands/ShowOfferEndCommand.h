#pragma once
// `@showOfferEndCommand idOffer:pack_small`: shows an offer and holds the script until the player
// has answered it; an offer that grants neither time nor souls shows nothing. Offers are run by
// the monetization service: without it the command completes at once.
#include "platform/vn/commands/Command.h"

namespace orvane {

class ShowOfferEndCommand : public Command {
public:
    StringParameter IdOffer{*this, "idOffer"};
    Task<> ExecuteAsync(CancellationToken token) override;
};

}  // namespace orvane
