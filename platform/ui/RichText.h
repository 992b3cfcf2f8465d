#pragma once
// The rich-text markup labels carry: <b>, <i>, <u>, <s>, <color=#RRGGBB[AA]>, <size=N>, <alpha=#AA>,
// <font=...>, <mark=...>, <link=...>, <align=...>, <nobr>, their closing tags, <br> and <sprite=N>.
// Tag names are case-insensitive. Anything else in angle brackets ("a < b", "<3", "<unknown>") is
// ordinary text and stays.
#include <string>
#include <string_view>

namespace orvane {

class RichText {
public:
    // The text a reader sees: tags removed, <br> turned into a new line, and each sprite written
    // as a placeholder "[sprite=N]" (or "[sprite=name]" for <sprite name="..."> ) so a printed
    // screen still shows where an icon sits.
    static std::string Strip(std::string_view text);
};

}  // namespace orvane
