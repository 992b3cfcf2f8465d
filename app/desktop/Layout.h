#pragma once
// Where each widget of a tree sits on screen, in reference units (1080 x 1920, y down). A widget
// whose view entry gives a rect takes it, anchored in its parent's box; the others are stacked
// in a column (or a row, when the parent's entry says so) inside the parent's padding, each as
// tall as it wants to be. Inactive widgets take no room. The panels of a scroll-snap
// list without an entry of their own sit side by side, the list's position scrolled into view.
// A scrolling column (its entry says "scroll") is moved up by its offset, which is held to the
// room its children need beyond its box. The widget's own anchored position from the model moves it on top (y up, as game code writes it).
#include <unordered_map>

#include "app/desktop/View.h"
#include "platform/engine/Vector2.h"

namespace orvane {

class Widget;

struct Box {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;

    bool Contains(Vector2 point) const { return point.x >= x && point.x < x + w && point.y >= y && point.y < y + h; }
    Vector2 Centre() const { return {x + w / 2, y + h / 2}; }
    bool operator==(const Box&) const = default;
};

// How far a scrolling column is moved up, and how far it can go.
struct ScrollRange {
    float offset = 0;
    float max = 0;
};

// The offsets asked for, by scrolling widget; the layout holds each to its range.
using ScrollOffsets = std::unordered_map<const Widget*, float>;

class Layout {
public:
    static constexpr float kReferenceWidth = 1080;
    static constexpr float kReferenceHeight = 1920;
    static constexpr Box kReferenceFrame{0, 0, kReferenceWidth, kReferenceHeight};

    // Lays out `root` and everything below it, the root filling `frame` unless its entry says else.
    static Layout Compute(const Widget& root, const View& view, Box frame = kReferenceFrame,
                          const ScrollOffsets* offsets = nullptr);

    // Null for a widget that is not in the laid-out tree.
    const Box* BoxOf(const Widget& widget) const;
    // Null for a widget that is not a laid-out scrolling column.
    const ScrollRange* ScrollOf(const Widget& widget) const;

    // How tall a widget without an entry wants to be when it is `width` wide.
    static float PreferredHeight(const Widget& widget, const View& view, const Widget& root, float width);

private:
    // How tall the children without an entry stack in a widget `width` wide.
    static float ContentHeight(const Widget& widget, const View& view, const Widget& root, float width);
    void Place(const Widget& root, const View& view, const Widget& widget, Box box);

    std::unordered_map<const Widget*, Box> boxes_;
    std::unordered_map<const Widget*, ScrollRange> scrolls_;
    const ScrollOffsets* offsets_ = nullptr;
};

// The box of an entry inside a parent's box.
Box EntryBox(const ViewEntry& entry, Box parent);

}  // namespace orvane
