/*
 * Recognises the line shapes of the event language and cuts them into parts without copying text
 * or consulting game state. The stat matchers share MatchStat, which finds the character and
 * keyword and leaves the number to a tail function chosen by the caller; the two command matchers
 * share MatchActions for what follows '&'. A match covers the whole input, so surrounding blanks
 * make it fail and callers trim first. The views returned stay valid only as long as the input
 * text.
 */
#include "storygraph/EventLineMatcher.h"

#include <array>

#include "platform/engine/AsciiText.h"

namespace orvane {

namespace {

// Plain range checks do not depend on the locale, and the bytes of a multi-byte UTF-8 character
// count as neither digit nor letter.
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
constexpr bool IsNameChar(char c) { return IsLetter(c) || IsDigit(c); }

bool AllNameChars(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (!IsNameChar(c)) return false;
    }
    return true;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualsIgnoringAsciiCase(text.substr(0, prefix.size()), prefix);
}

// stat[stat]_ at the start of `text`: the stat keyword and what follows the '_'.
bool StatKeyword(std::string_view text, std::string_view& stat, std::string_view& rest) {
    // No keyword is the start of another, so their order does not affect the result.
    static constexpr std::array<std::string_view, 3> kStats = {"romantic", "friendship", "reputation"};
    for (auto keyword : kStats) {
        if (!StartsWithIgnoringCase(text, keyword)) continue;
        std::string_view after = text.substr(keyword.size());
        // The optional "stat" is greedy, and the keyword must then be followed by '_'.
        if (StartsWithIgnoringCase(after, "stat_")) {
            stat = text.substr(0, keyword.size());
            rest = after.substr(5);
            return true;
        }
        if (!after.empty() && after.front() == '_') {
            stat = text.substr(0, keyword.size());
            rest = after.substr(1);
            return true;
        }
    }
    return false;
}

using Tail = bool (*)(std::string_view rest, std::string_view& number, std::string_view& remainder);

// Digits up to the end.
bool DigitsToEnd(std::string_view rest, std::string_view& number, std::string_view& remainder) {
    // "romantic_" has no number and is refused. The length is not limited here, so whoever
    // converts the digits has to handle overflow.
    if (rest.empty()) return false;
    for (char c : rest) {
        if (!IsDigit(c)) return false;
    }
    number = rest;
    remainder = {};
    return true;
}

// A sign and digits up to the end.
bool SignedDigitsToEnd(std::string_view rest, std::string_view& number, std::string_view& remainder) {
    // The shortest valid tail is a sign and one digit, such as "+1".
    if (rest.size() < 2 || (rest.front() != '+' && rest.front() != '-')) return false;
    std::string_view digits;
    if (!DigitsToEnd(rest.substr(1), digits, remainder)) return false;
    // Replaces the bare digits with the full text, because the sign tells a gain from a loss.
    number = rest;
    return true;
}

// Digits, then '&' and whatever follows (the actions).
bool DigitsThenAmpersand(std::string_view rest, std::string_view& number, std::string_view& remainder) {
    size_t end = 0;
    while (end < rest.size() && IsDigit(rest[end])) ++end;
    // "3&met=notmet" gives the number "3" and the remainder "met=notmet". "3&" passes here with an
    // empty remainder, which MatchActions then refuses.
    if (end == 0 || end >= rest.size() || rest[end] != '&') return false;
    number = rest.substr(0, end);
    remainder = rest.substr(end + 1);
    return true;
}

// [character_]stat[stat]_TAIL: with a character the split is at the first '_', since a name has
// none; without one the keyword starts the text.
std::optional<StatMatch> MatchStat(std::string_view text, Tail tail, std::string_view& remainder) {
    StatMatch match;
    std::string_view stat, rest;
    // "Tovren_romantic_3" splits into "Tovren" and "romantic_3". In "romantic_3" the part before
    // '_' also looks like a name, but "3" is no keyword, so the second attempt below reads it as a
    // stat without a character.
    if (auto underscore = text.find('_'); underscore != std::string_view::npos && AllNameChars(text.substr(0, underscore))) {
        if (StatKeyword(text.substr(underscore + 1), stat, rest) && tail(rest, match.number, remainder)) {
            match.character = text.substr(0, underscore);
            match.stat = stat;
            return match;
        }
    }
    // Nothing from a failed first attempt remains, since the tails write their outputs only on
    // success.
    if (StatKeyword(text, stat, rest) && tail(rest, match.number, remainder)) {
        match.stat = stat;
        return match;
    }
    return std::nullopt;
}

// "met" alone has no false action, and "met=a=b" gives "met" and "a=b". Both "=x" and "met=" are
// refused, so neither side of a '=' can be empty.
std::optional<ActionMatch> MatchActions(std::string_view text) {
    auto equals = text.find('=');
    if (equals == std::string_view::npos) {
        if (text.empty()) return std::nullopt;
        return ActionMatch{text, std::nullopt};
    }
    if (equals == 0 || equals + 1 >= text.size()) return std::nullopt;
    return ActionMatch{text.substr(0, equals), text.substr(equals + 1)};
}

}  // namespace

std::optional<StatMatch> EventLineMatcher::StatCommand(std::string_view text) {
    std::string_view remainder;
    auto match = MatchStat(text, SignedDigitsToEnd, remainder);
    if (match) match->whole = text;
    return match;
}

// The operator is optional and op stays 0 without one, leaving the caller to choose the default
// comparison. The operator is cut off before matching, but whole keeps it.
std::optional<StatMatch> EventLineMatcher::StatCondition(std::string_view text) {
    char op = 0;
    std::string_view body = text;
    if (!body.empty() && (body.front() == '>' || body.front() == '<')) {
        op = body.front();
        body.remove_prefix(1);
    }
    std::string_view remainder;
    auto match = MatchStat(body, DigitsToEnd, remainder);
    if (!match) return std::nullopt;
    match->op = op;
    match->whole = text;
    return match;
}

std::optional<std::pair<StatMatch, ActionMatch>> EventLineMatcher::ConditionalCommand(std::string_view text) {
    // The operator is required here: "romantic_3&met" is not a conditional command.
    if (text.empty() || (text.front() != '>' && text.front() != '<')) return std::nullopt;
    std::string_view remainder;
    auto match = MatchStat(text.substr(1), DigitsThenAmpersand, remainder);
    if (!match) return std::nullopt;
    auto actions = MatchActions(remainder);
    if (!actions) return std::nullopt;
    match->op = text.front();
    match->whole = text;
    return std::make_pair(*match, *actions);
}

namespace {
// [>]highromanticinterest_ and the text after it.
std::optional<std::string_view> AfterInterest(std::string_view text) {
    // Only '>' is dropped; a line starting with '<' fails the keyword test, as this condition has
    // no opposite form.
    if (!text.empty() && text.front() == '>') text.remove_prefix(1);
    constexpr std::string_view kKeyword = "highromanticinterest_";
    if (!StartsWithIgnoringCase(text, kKeyword)) return std::nullopt;
    return text.substr(kKeyword.size());
}
}  // namespace

std::optional<std::string_view> EventLineMatcher::InterestCondition(std::string_view text) {
    auto rest = AfterInterest(text);
    // '&' is not a name character, so an interest command is not mistaken for a condition. An
    // empty name fails too.
    if (!rest || !AllNameChars(*rest)) return std::nullopt;
    return rest;
}

std::optional<std::pair<std::string_view, ActionMatch>> EventLineMatcher::InterestCommand(std::string_view text) {
    auto rest = AfterInterest(text);
    if (!rest) return std::nullopt;
    // The first '&' ends the name; later ones stay inside the actions.
    auto ampersand = rest->find('&');
    if (ampersand == std::string_view::npos) return std::nullopt;
    auto character = rest->substr(0, ampersand);
    if (!AllNameChars(character)) return std::nullopt;
    auto actions = MatchActions(rest->substr(ampersand + 1));
    if (!actions) return std::nullopt;
    return std::make_pair(character, *actions);
}

bool EventLineMatcher::EventName(std::string_view text) {
    if (text.empty() || !(IsLetter(text.front()) || text.front() == '_')) return false;
    for (char c : text) {
        if (!IsNameChar(c) && c != '_') return false;
    }
    return true;
}

}  // namespace orvane
