#pragma once
// One reward line of an event point, read into the action it asks for:
//   add <name> [n]        reduce <name> [n]        set <name> <value>
//   costume <character> <setType> <setName>        resetcostume all|<character>
// The line is split at every white-space character, and empty tokens count, so a double space
// shifts the tokens after it. The verb is matched in any case; names keep theirs.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

struct RewardAction {
    enum class Kind {
        Invalid,        // fewer than two tokens
        UnknownVerb,
        BadCount,       // add/reduce whose count is not a 32-bit integer; `value` holds the token
        ChangeCount,    // `name` by `delta`
        SetVariable,    // `name` to the text `value`
        ChangeCostume,  // `name` (the character) into `setType` / `setName`
        ResetCostumes,
        ResetCostume,   // `name` (the character)
        Nothing,        // a well-known verb with a token count that asks for nothing
    };

    Kind kind = Kind::Invalid;
    std::string name;
    int64_t delta = 0;
    std::string value;
    std::string setType;
    std::string setName;

    bool operator==(const RewardAction&) const = default;
};

class RewardLine {
public:
    static std::vector<std::string> Split(std::string_view line);
    static RewardAction Parse(std::string_view line);
    // The variable an add or reduce line counts, whether or not its count reads; empty otherwise.
    static std::string CountedVariable(std::string_view line);
};

}  // namespace orvane
