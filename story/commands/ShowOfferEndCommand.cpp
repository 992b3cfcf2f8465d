#include "story/commands/ShowOfferEndCommand.h"

namespace orvane {

Task<> ShowOfferEndCommand::ExecuteAsync(CancellationToken) {
    // The game has no monetization service yet, so there is never an offer to run. Once it
    // exists, the offer goes here, after the check for the service: look the id up in the offer
    // library, stop for an offer that grants nothing, else run the offer block on the offer host
    // and wait for the player's answer.
    co_return;
}

}  // namespace orvane
