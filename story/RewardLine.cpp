/*
 * Turns one line of reward text into a RewardAction without carrying it out. The line is split at
 * white space, the first token picks the verb regardless of case, and the number of tokens decides
 * whether the action is complete. Problems are reported through the action's kind, not by
 * exceptions. CountedVariable reuses Parse to find which variable a line counts.
 */
#include "story/RewardLine.h"

#include <limits>
#include <optional>

namespace orvane {

namespace {

bool IsWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

// A 32-bit signed integer with an optional sign; nothing else in the token.
std::optional<int32_t> ParseCount(std::string_view token) {
    size_t i = 0;
    bool negative = false;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) negative = token[i++] == '-';
    // Refuses an empty token and a sign with no digits.
    if (i == token.size()) return std::nullopt;
    int64_t value = 0;
    for (; i < token.size(); ++i) {
        if (token[i] < '0' || token[i] > '9') return std::nullopt;
        value = value * 10 + (token[i] - '0');
        // Checked at each digit so that a long token cannot overflow the 64-bit value. One above
        // the largest int is let through because "-2147483648" is valid; without the minus the
        // range check below refuses it.
        if (value > int64_t{std::numeric_limits<int32_t>::max()} + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return static_cast<int32_t>(value);
}

}  // namespace

std::vector<std::string> RewardLine::Split(std::string_view line) {
    std::vector<std::string> tokens;
    size_t start = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        if (!IsWhiteSpace(line[i])) continue;
        // Each white-space character ends a token, so doubled spaces give an empty one: "add  x"
        // splits into "add", "" and "x", which Parse then reads as an empty name with the bad
        // count "x".
        tokens.emplace_back(line.substr(start, i - start));
        start = i + 1;
    }
    tokens.emplace_back(line.substr(start));
    return tokens;
}

RewardAction RewardLine::Parse(std::string_view line) {
    using Kind = RewardAction::Kind;
    const auto tokens = Split(line);
    RewardAction action;
    // A blank line or a lone verb returns the action with its default kind.
    if (tokens.size() < 2) return action;
    const std::string verb = Lower(tokens[0]);
    action.name = tokens[1];

    if (verb == "add" || verb == "reduce") {
        const int64_t sign = verb == "add" ? 1 : -1;
        // Only exactly three tokens carry a count; with two, or more than three, the change is one
        // step. The sign multiplies the count, so "reduce x -5" gives a delta of +5.
        if (tokens.size() == 3) {
            auto count = ParseCount(tokens[2]);
            if (!count) {
                action.kind = Kind::BadCount;
                action.value = tokens[2];
                return action;
            }
            // In 64 bits: reducing by the smallest int must not overflow.
            action.delta = sign * int64_t{*count};
        } else {
            action.delta = sign;
        }
        action.kind = Kind::ChangeCount;
    } else if (verb == "set") {
        // Tokens after the value are ignored, while costume and resetcostume need their exact
        // number of tokens.
        if (tokens.size() < 3) {
            action.kind = Kind::Nothing;
        } else {
            action.kind = Kind::SetVariable;
            action.value = tokens[2];
        }
    } else if (verb == "costume") {
        if (tokens.size() == 4) {
            action.kind = Kind::ChangeCostume;
            action.setType = tokens[2];
            action.setName = tokens[3];
        } else {
            action.kind = Kind::Nothing;
        }
    } else if (verb == "resetcostume") {
        if (tokens.size() != 2) {
            action.kind = Kind::Nothing;
        } else {
            action.kind = Lower(tokens[1]) == "all" ? Kind::ResetCostumes : Kind::ResetCostume;
        }
    } else {
        action.kind = Kind::UnknownVerb;
    }
    // The name was filled in before the verb was known, so it is cleared where it names no target.
    // UnknownVerb and BadCount keep it.
    if (action.kind == Kind::Nothing || action.kind == Kind::ResetCostumes) action.name.clear();
    return action;
}

std::string RewardLine::CountedVariable(std::string_view line) {
    const auto action = Parse(line);
    // A malformed count still names its variable, so BadCount is included.
    if (action.kind == RewardAction::Kind::ChangeCount || action.kind == RewardAction::Kind::BadCount) {
        return action.name;
    }
    return {};
}

}  // namespace orvane
