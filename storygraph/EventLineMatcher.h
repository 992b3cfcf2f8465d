#pragma once
// Hand-written matchers for the shapes of the node event and condition language, ASCII only.
// Keywords ignore case; a character name is [A-Za-z0-9]+; numbers are ASCII digits.
//   stat command       [character_](romantic|friendship|reputation)[stat]_(+|-)digits
//   stat condition     [>|<][character_](romantic|friendship|reputation)[stat]_digits
//   conditional        (>|<)[character_]stat[stat]_digits&TRUE[=FALSE]
//   interest           [>]highromanticinterest_character
//   interest command   [>]highromanticinterest_character&TRUE[=FALSE]
// TRUE holds no '='; FALSE, when there is an '=', is everything after the first one and is not
// empty (a line ending in '=' is no command).
#include <optional>
#include <string_view>

namespace orvane {

struct StatMatch {
    char op = 0;                    // '>', '<' or 0
    std::string_view character;     // empty when the group did not match
    std::string_view stat;          // as written
    std::string_view number;        // digits, with the sign for a command
    std::string_view whole;         // the matched text
};

struct ActionMatch {
    std::string_view trueAction;
    std::optional<std::string_view> falseAction;
};

class EventLineMatcher {
public:
    static std::optional<StatMatch> StatCommand(std::string_view text);
    static std::optional<StatMatch> StatCondition(std::string_view text);
    // The stat comparison and the actions of a conditional command.
    static std::optional<std::pair<StatMatch, ActionMatch>> ConditionalCommand(std::string_view text);
    // The character of an interest condition.
    static std::optional<std::string_view> InterestCondition(std::string_view text);
    static std::optional<std::pair<std::string_view, ActionMatch>> InterestCommand(std::string_view text);
    // ^[A-Za-z_][A-Za-z0-9_]*$, case-sensitive.
    static bool EventName(std::string_view text);
};

}  // namespace orvane
