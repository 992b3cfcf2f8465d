/*
 * Decides story conditions from current stats and, for conditional lines, hands one of two actions
 * to NodeEventExecutor. Text is trimmed, split by EventLineMatcher into views, evaluated against
 * StatsManager and then acted on. No state is kept between calls: each evaluation reads the stats
 * again. The matched views point into the caller's text, so that text has to stay alive until the
 * call returns.
 */
#include "storygraph/ConditionalCommand.h"

#include <charconv>

#include "platform/engine/AsciiText.h"
#include "platform/engine/Log.h"
#include "storygraph/NodeEventExecutor.h"
#include "storygraph/StatsManager.h"
#include "storygraph/TextTrim.h"

namespace orvane {

const std::array<std::string_view, 5> ConditionalCommand::RomanceCharacters = {"Tovren", "Miral", "Daro", "Pelk", "Kelvo"};

namespace {
// A blank action counts as nothing to do, and so does an unmet condition without a false branch;
// the command is still handled in both cases.
void RunActions(bool met, const ActionMatch& actions) {
    if (met) {
        auto action = TrimText(actions.trueAction);
        if (!action.empty()) NodeEventExecutor::Execute(action);
    } else if (actions.falseAction) {
        auto action = TrimText(*actions.falseAction);
        if (!action.empty()) NodeEventExecutor::Execute(action);
    }
}
}  // namespace

bool ConditionalCommand::TryExecute(std::string_view command) {
    const auto trimmed = TrimText(command);
    if (auto interest = EventLineMatcher::InterestCommand(trimmed)) {
        RunActions(IsHighRomanticInterest(interest->first), interest->second);
        return true;
    }
    if (auto conditional = EventLineMatcher::ConditionalCommand(trimmed)) {
        bool met = false;
        // The shape matched but the comparison could not be made, as in ">romantic_3&met" with no
        // character; no action runs and the line is reported as not handled.
        if (!TryEvaluate(conditional->first, met)) return false;
        RunActions(met, conditional->second);
        return true;
    }
    return false;
}

bool ConditionalCommand::TryEvaluateCondition(std::string_view expression, bool& result) {
    result = false;
    const auto trimmed = TrimText(expression);
    if (auto character = EventLineMatcher::InterestCondition(trimmed)) {
        result = IsHighRomanticInterest(*character);
        return true;
    }
    if (auto match = EventLineMatcher::StatCondition(trimmed)) return TryEvaluate(*match, result);
    return false;
}

bool ConditionalCommand::TryEvaluate(const StatMatch& match, bool& result) {
    result = false;
    const std::string stat = ToLowerAscii(match.stat);
    // The matcher lets through just three keywords, so whatever is neither romantic nor friendship
    // is reputation.
    const StatType type = stat == "romantic" ? StatType::Romantic : stat == "friendship" ? StatType::Friendship : StatType::Reputation;
    if (type != StatType::Reputation && match.character.empty()) {
        Log::Error("[Scenara] Condition '" + std::string(match.whole) + "' is missing a character name.");
        return false;
    }
    int threshold = 0;
    auto [end, error] = std::from_chars(match.number.data(), match.number.data() + match.number.size(), threshold);
    // A number too large for int, such as 99999999999, ends here as an error instead of being
    // compared as a clamped value.
    if (error != std::errc() || end != match.number.data() + match.number.size()) return false;
    const int value = StatsManager::GetStat(type, match.character);
    // Both comparisons include the threshold, and a condition without an operator means "at
    // least": "<reputation_0" holds at 0 and -2, "Tovren_romantic_3" holds at 3 and 4.
    result = match.op == '<' ? value <= threshold : value >= threshold;
    return true;
}

bool ConditionalCommand::IsHighRomanticInterest(std::string_view character) {
    auto favourite = GetRomanticFavourite();
    return favourite && EqualsIgnoringAsciiCase(*favourite, character);
}

std::optional<std::string> ConditionalCommand::GetRomanticFavourite() {
    std::optional<std::string> best;
    int bestRomantic = 0;
    int64_t bestMargin = 0;
    for (auto name : RomanceCharacters) {
        const int romantic = StatsManager::GetStat(StatType::Romantic, name);
        const int friendship = StatsManager::GetStat(StatType::Friendship, name);
        // 64 bits: a margin of extreme stats must not wrap round.
        const int64_t margin = static_cast<int64_t>(romantic) - friendship;
        if (romantic <= 0 || margin <= 0) continue;
        // With romantic 5 and friendship 2 (margin 3) a candidate replaces one with 5 and 4
        // (margin 1). The strict comparisons leave a full tie with the name met first, so the
        // array order matters.
        if (!best || romantic > bestRomantic || (romantic == bestRomantic && margin > bestMargin)) {
            best = std::string(name);
            bestRomantic = romantic;
            bestMargin = margin;
        }
    }
    return best;
}

}  // namespace orvane
