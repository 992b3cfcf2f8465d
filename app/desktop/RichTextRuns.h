#pragma once
// A label's rich text cut into runs of one style each, for drawing: <b>, <i>, <color=...>,
// <size=N> (reference pixels, or N% of the label's size) and their closing tags, <br> as a new
// line, and <sprite=N> (or <sprite name="x">) as an inline icon run. The other tags the labels
// carry are dropped; anything else in angle brackets is text, as RichText::Strip reads it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Color.h"

namespace orvane {

struct TextRun {
    std::string text;    // empty for a sprite run
    std::string sprite;  // the icon's name or number; empty for text
    bool bold = false;
    bool italic = false;
    std::optional<Color> color;
    float size = 0;
    // Characters this run stands for in the stripped text a printer reveals.
    size_t RevealLength() const;

    bool operator==(const TextRun&) const = default;
};

std::vector<TextRun> ParseRichText(std::string_view text, float baseSize, bool bold = false);

}  // namespace orvane
