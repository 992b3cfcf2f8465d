#pragma once
// A problem found while parsing a script. The line it names is skipped; play goes on without it.
#include <string>

namespace orvane {

struct ScriptParseError {
    std::string file;  // the script name
    int line = 0;      // 1-based
    int column = 0;    // 1-based, in characters (UTF-8 code points); a tab counts as one
    std::string message;

    // "CH1:12:5: message"
    std::string ToString() const;

    bool operator==(const ScriptParseError&) const = default;
};

}  // namespace orvane
