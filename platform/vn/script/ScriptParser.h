#pragma once
// Turns script text into a Script. The grammar is in docs/script-language.md.
#include <string>

#include "platform/vn/script/Script.h"

namespace orvane {

class ScriptParser {
public:
    // Never throws on bad input: each line with an error is reported in Errors() and left out,
    // and the rest of the script is kept so play can go on.
    static Script Parse(std::string name, std::string source);
};

}  // namespace orvane
