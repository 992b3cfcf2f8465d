#pragma once
// A value written `Name.Value`: a character and its appearance, a script and its label, a chapter
// and a number. Script names may hold dots, so the split is at the last dot.
#include <string_view>

namespace orvane {

struct ScriptNamedValue {
    std::string_view name;
    std::string_view value;
    bool hasValue = false;  // a dot was written; `CH1.` has an empty value, `CH1` has none

    // `Tovren.Smile` -> Tovren / Smile; `.hug` -> "" / hug; `CH3.Main.start` -> CH3.Main / start.
    static ScriptNamedValue Split(std::string_view text);

    bool operator==(const ScriptNamedValue&) const = default;
};

}  // namespace orvane
