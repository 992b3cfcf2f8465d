#pragma once
// The spirit-name token in story-graph texts: "(spirit_name)", also with full-width brackets.
// The name the player typed goes into rich text, so its markup is escaped.
#include <string>
#include <string_view>

namespace orvane {

class StoryTokens {
public:
    static constexpr const char* SpiritNameKey = "spirit_name";
    static constexpr std::string_view Token = "(spirit_name)";
    static constexpr std::string_view FullWidthToken = "\xEF\xBC\x88spirit_name\xEF\xBC\x89";

    // The preference "spirit_name" when not blank; else the script variable g_HelperName (a
    // "T_" value read as a text record of category "Script" when there is one); else "".
    static std::string GetSpiritName();
    // Replaces both tokens with the escaped spirit name (read once per call).
    static std::string Resolve(std::string_view text);
    // Makes every '<' of a typed name plain text, so a name never opens a tag.
    static std::string EscapeMarkup(std::string_view text);
};

}  // namespace orvane
