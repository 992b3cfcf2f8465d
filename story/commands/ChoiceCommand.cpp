/*
 * Checks a choice line for its group and analytic id, then runs the engine's command and adds the
 * game's fields to the choice it builds. The checks in ExecuteAsync must come first, because
 * MakeChoice reads both ids unguarded. Choose settles the button path by letting later cases
 * overwrite earlier ones.
 */
#include "story/commands/ChoiceCommand.h"

#include <stdexcept>

namespace orvane {

// With characteristic 2 and paid set, current becomes UI/Buttons/Char2 and then the paid path.
// Values such as 4 or 1.5 match no case and leave current alone.
std::string ChoiceButtonPaths::Choose(std::string current, std::optional<double> characteristic, bool paid, bool ad) {
    if (characteristic) {
        if (*characteristic == 1) current = std::string(kCharacteristicChoicePathPrefix) + "1";
        if (*characteristic == 2) current = std::string(kCharacteristicChoicePathPrefix) + "2";
        if (*characteristic == 3) current = std::string(kCharacteristicChoicePathPrefix) + "3";
    }
    if (paid) current = kPaidChoicePathPrefix;
    if (ad) current = kAdsChoicePathPrefix;
    return current;
}

Task<> ChoiceCommand::ExecuteAsync(CancellationToken token) {
    // Thrown before the choice is offered, so a broken line adds nothing.
    if (!Group.HasValue()) throw std::invalid_argument(kMissingGroup);
    if (!AnalyticID.HasValue()) throw std::invalid_argument(kMissingAnalyticId);
    co_await AddChoice::ExecuteAsync(std::move(token));
}

ChoiceState ChoiceCommand::MakeChoice() {
    ChoiceState choice = AddChoice::MakeChoice();
    std::optional<double> characteristic;
    if (Characteristic.HasValue()) characteristic = Characteristic.Value();
    const bool paid = Paid.HasValue() && Paid.Value();
    const bool ad = Ad.HasValue() && Ad.Value();
    choice.buttonPath = ChoiceButtonPaths::Choose(choice.buttonPath, characteristic, paid, ad);
    choice.extensions["group"] = Group.Value();
    choice.extensions["analid"] = AnalyticID.Value();
    // Written for unpaid choices too; a line without a cost carries 1.
    choice.extensions["cost"] = static_cast<float>(Cost.HasValue() ? Cost.Value() : 1.0);
    // Stored only when true, so a missing key means false.
    if (paid) choice.extensions["paid"] = true;
    if (ad) choice.extensions["ad"] = true;
    if (characteristic) choice.extensions["char"] = *characteristic;
    return choice;
}

}  // namespace orvane
