#pragma once
// The speaker shown for a node: the name as written, trimmed, or its text record of category
// "Script" when the name is one of the known speakers and the record is not empty.
#include <map>
#include <string>
#include <string_view>

#include "platform/engine/AsciiText.h"

namespace orvane {

class SpeakerNames {
public:
    struct IgnoringCase {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const { return ToLowerAscii(a) < ToLowerAscii(b); }
    };
    static const std::map<std::string, std::string, IgnoringCase> CharacterNameKeys;

    static std::string LocalizeCharacterName(std::string_view rawName);
};

}  // namespace orvane
