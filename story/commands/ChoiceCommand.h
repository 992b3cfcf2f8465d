#pragma once
// `@choice "Summary" group:CH1 analid:Hug paid:true cost:1.5 goto:.hug`: the engine's choice with
// the game's fields. Every choice names its group and its analytic id (the choice analytics and the
// paid-choice id need both). A choice can be paid, ad-gated or carry a characteristic (1 to 3);
// each picks its own button template, `ad` over `paid` over `char` over an explicit `button`.
#include <optional>
#include <string>

#include "platform/vn/commands/PresentationCommands.h"

namespace orvane {

struct ChoiceButtonPaths {
    static constexpr const char* kPaidChoicePathPrefix = "UI/Buttons/PaidChoice";
    static constexpr const char* kAdsChoicePathPrefix = "UI/Buttons/AdsChoice";
    static constexpr const char* kCharacteristicChoicePathPrefix = "UI/Buttons/Char";

    // The template path a choice uses; `current` is the engine's (default or `button`).
    static std::string Choose(std::string current, std::optional<double> characteristic, bool paid, bool ad);
};

class ChoiceCommand : public AddChoice {
public:
    static constexpr const char* kMissingGroup = "AddChoice command not contains group";
    static constexpr const char* kMissingAnalyticId = "AddChoice command not contains analytic id";

    StringParameter Group{*this, "Group", "group"};
    StringParameter AnalyticID{*this, "AnalyticID", "analid"};
    BooleanParameter Ad{*this, "Ad", "ad"};
    BooleanParameter Paid{*this, "Paid", "paid"};
    DecimalParameter Cost{*this, "Cost", "cost"};
    DecimalParameter Characteristic{*this, "Characteristic", "char"};

    Task<> ExecuteAsync(CancellationToken token) override;

protected:
    ChoiceState MakeChoice() override;
};

}  // namespace orvane
