#pragma once
// Stat conditions ("<reputation_0", "Tovren_romantic_3"), the romantic-favourite condition
// ("highromanticinterest_Miral") and the conditional event lines built on them
// (">Tovren_romantic_3&met=notmet").
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "storygraph/EventLineMatcher.h"

namespace orvane {

class ConditionalCommand {
public:
    static const std::array<std::string_view, 5> RomanceCharacters;

    // False when the line is not a conditional command (or its comparison cannot be evaluated).
    static bool TryExecute(std::string_view command);
    // False when the expression is neither a stat condition nor an interest condition.
    static bool TryEvaluateCondition(std::string_view expression, bool& result);
    static bool TryEvaluate(const StatMatch& match, bool& result);
    static bool IsHighRomanticInterest(std::string_view character);
    // The candidate with the highest romantic stat above 0 whose romantic exceeds its friendship;
    // ties go to the larger margin, then to the earlier name.
    static std::optional<std::string> GetRomanticFavourite();
};

}  // namespace orvane
