#pragma once
// The look of one managed UI: `content/ui/<UIName>.json` gives widget paths (names from the UI's
// root down, joined by '/'; a '*' part matches any one name) their rects, sprites, colours and
// font sizes. Rects are in the 1080 x 1920 portrait reference, y down, anchored in the parent:
//
//   { "widgets": { "Panel/Accept": { "anchor": [0.5, 0.8], "size": [600, 140],
//                                      "color": "#3A5BA0", "fontSize": 48 } } }
//
// Keys of an entry: "anchor" (min = max) or "anchorMin"/"anchorMax", "pivot", "offset", "size",
// "color", "textColor", "hoverColor", "pressedColor", "sprite", "fontSize", "bold", "align"
// (left, center, right), "valign" (top, middle, bottom), "radius", "padding", "spacing",
// "layout" (column, row: how children without an entry are placed), "height" (the height in
// such a column), "minHeight" (in such a column, at least this tall, else as tall as its own
// children need), "clip" (children are cut at the widget's box), "scroll" (true: a column whose
// children may be taller than its box; they are drawn cut to the box and scroll with the wheel
// or a drag), "later" (true: the widget is made while the UI runs, so Check does not miss it).
// An entry without any of the rect keys only styles its widget, which is then placed
// like one without an entry (list items). Where several patterns match a path, the one with the
// fewest '*' parts counts, and among those the one whose first '*' comes last. Anything wrong in
// a file is a warning and the rest of the file still counts.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/Vector2.h"
#include "platform/ui/Color.h"

namespace orvane {

class Widget;

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };
enum class ChildLayout { Column, Row };

struct ViewEntry {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 offset;
    Vector2 size;
    std::optional<Color> color;
    std::optional<Color> textColor;
    std::optional<Color> hoverColor;
    std::optional<Color> pressedColor;
    std::string sprite;
    std::optional<float> fontSize;
    bool bold = false;
    // Children are cut at the widget's box (a carousel shows only the card in view).
    bool clip = false;
    std::optional<TextAlign> align;
    std::optional<TextVAlign> valign;
    float radius = 0;
    float padding = 24;
    float spacing = 16;
    ChildLayout layout = ChildLayout::Column;
    std::optional<float> height;
    std::optional<float> minHeight;
    bool scroll = false;
    bool later = false;
    // The entry gives a rect (some rect key was written).
    bool placed = false;
};

class View {
public:
    View() = default;
    explicit View(std::string name) : name_(std::move(name)) {}

    // Reads `content/ui/<name>.json` under the content root; a missing file is an empty view.
    static View Load(const std::string& name);
    // Reads a view from JSON text; `name` only labels the warnings.
    static View Parse(const std::string& name, std::string_view text);
    static View FromJson(const std::string& name, const nlohmann::json& json);

    const std::string& Name() const { return name_; }
    // The entry for a widget path; an exact path wins over one with '*' parts, and a pattern
    // with literal names over one with '*' in their place.
    const ViewEntry* Find(std::string_view path) const;
    const std::map<std::string, ViewEntry>& Entries() const { return entries_; }

    // Warnings for entries whose path names no widget under `root` (patterns with '*' are left
    // alone, lists fill them later) and for sprites that are not in the content. Each is logged.
    std::vector<std::string> Check(const Widget& root) const;

    // The path of `widget` below `root` ("" for the root itself).
    static std::string PathOf(const Widget& root, const Widget& widget);

private:
    std::string name_;
    std::map<std::string, ViewEntry> entries_;
    std::vector<std::string> patterns_;  // keys with '*' parts, the most specific first
};

// The widgets under `root` that no entry of `view` describes, as paths; they are placed by the
// automatic column rule.
std::vector<std::string> WidgetsWithoutEntry(const Widget& root, const View& view);

// Where a sprite path of the content lives as a file: "art/ui/button" is "art/ui/button.png".
// Null for a path that is empty, unsafe or not there.
std::optional<std::filesystem::path> SpriteFile(std::string_view path);

}  // namespace orvane
