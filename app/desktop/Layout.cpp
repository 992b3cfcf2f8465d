/*
 * Gives each widget its box by walking the tree from the root down. Place records a box, puts
 * children with a rect or a list page straight away, and gathers the rest to share out the room
 * inside the padding as a row or a column. The heights for that come from PreferredHeight and
 * ContentHeight, which call each other down the tree without recording anything. View entries are
 * found by a widget's path from the root, so the root is handed through each call.
 */
#include "app/desktop/Layout.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Utf8.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollSnapList.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace orvane {

namespace {

constexpr ViewEntry kDefaultEntry{};

const ViewEntry& EntryOrDefault(const View& view, const Widget& root, const Widget& widget) {
    const ViewEntry* entry = view.Find(View::PathOf(root, widget));
    return entry ? *entry : kDefaultEntry;
}

float FontSizeOf(const Label& label, const ViewEntry* entry) {
    return entry && entry->fontSize ? *entry->fontSize : label.FontSize();
}

// The model's y points up and the box's down, so an anchored position of (10, 20) moves the box 10
// right and 20 up.
Box Moved(Box box, const Widget& widget) {
    box.x += widget.Rect().anchoredPosition.x;
    box.y -= widget.Rect().anchoredPosition.y;
    return box;
}

}  // namespace

Box EntryBox(const ViewEntry& entry, Box parent) {
    float x0 = parent.x + entry.anchorMin.x * parent.w;
    float x1 = parent.x + entry.anchorMax.x * parent.w;
    float y0 = parent.y + entry.anchorMin.y * parent.h;
    float y1 = parent.y + entry.anchorMax.y * parent.h;
    Box box;
    box.w = std::max(0.0f, x1 - x0 + entry.size.x);
    box.h = std::max(0.0f, y1 - y0 + entry.size.y);
    float pivotX = x0 + (x1 - x0) * entry.pivot.x + entry.offset.x;
    float pivotY = y0 + (y1 - y0) * entry.pivot.y + entry.offset.y;
    box.x = pivotX - box.w * entry.pivot.x;
    box.y = pivotY - box.h * entry.pivot.y;
    return box;
}

Layout Layout::Compute(const Widget& root, const View& view, Box frame, const ScrollOffsets* offsets) {
    Layout layout;
    layout.offsets_ = offsets;
    const ViewEntry* entry = view.Find("");
    layout.Place(root, view, root, entry && entry->placed ? EntryBox(*entry, frame) : frame);
    // The offsets are borrowed from the caller for this call, so the returned layout must not keep
    // pointing at them.
    layout.offsets_ = nullptr;
    return layout;
}

const Box* Layout::BoxOf(const Widget& widget) const {
    auto it = boxes_.find(&widget);
    return it == boxes_.end() ? nullptr : &it->second;
}

const ScrollRange* Layout::ScrollOf(const Widget& widget) const {
    auto it = scrolls_.find(&widget);
    return it == scrolls_.end() ? nullptr : &it->second;
}

// The first rule that fits wins: a fixed height, then a minimum height, then the widget's kind,
// then its children. A result of 0 means no wish of its own, which Place treats specially.
float Layout::PreferredHeight(const Widget& widget, const View& view, const Widget& root, float width) {
    const ViewEntry* entry = view.Find(View::PathOf(root, widget));
    if (entry && entry->height) return *entry->height;
    // Whatever its kind, a widget given a minimum height grows to hold its children.
    if (entry && entry->minHeight) return std::max(*entry->minHeight, ContentHeight(widget, view, root, width));
    if (auto* label = dynamic_cast<const Label*>(&widget)) {
        float size = FontSizeOf(*label, entry);
        auto text = label->PlainText();
        if (text.empty()) return 0;
        // A rough count of wrapped lines; the label is drawn clipped to what it gets.
        float perLine = std::max(1.0f, width / (size * 0.55f));
        // Counts code points, not bytes, so a character of several bytes does not wrap the text
        // early.
        float lines = 1;
        size_t run = 0;
        for (size_t at = 0; at < text.size();) {
            auto decoded = Utf8::DecodeAt(text, at);
            at += decoded.length;
            if (decoded.codePoint == U'\n') {
                lines += 1;
                run = 0;
            } else if (static_cast<float>(++run) > perLine) {
                // The character that no longer fits opens the new line, so the run starts again at
                // 1.
                lines += 1;
                run = 1;
            }
        }
        // At size 40 and width 440 a line holds 440 / 22 = 20 characters, so 45 of them without a
        // break make 3 lines: 156 for the lines plus 16 of slack is 172.
        return std::ceil(lines * size * 1.3f + size * 0.4f);
    }
    if (dynamic_cast<const Button*>(&widget)) return 130;
    if (dynamic_cast<const Toggle*>(&widget) || dynamic_cast<const Slider*>(&widget)) return 100;
    if (dynamic_cast<const InputField*>(&widget) || dynamic_cast<const Dropdown*>(&widget)) return 110;
    if (auto* image = dynamic_cast<const Image*>(&widget)) return image->SpritePath().empty() ? 0 : 320;
    if (dynamic_cast<const ScrollSnapList*>(&widget)) return 700;
    return ContentHeight(widget, view, root, width);
}

// A column adds up its children and a row takes the tallest. Two children of 130 with spacing 20
// and padding 10 make 300 in a column and 150 in a row.
float Layout::ContentHeight(const Widget& widget, const View& view, const Widget& root, float width) {
    const ViewEntry& own = EntryOrDefault(view, root, widget);
    float inner = width - 2 * own.padding;
    float height = 0;
    int placed = 0;
    for (size_t i = 0; i < widget.ChildCount(); ++i) {
        const Widget& child = widget.ChildAt(i);
        const ViewEntry* childEntry = view.Find(View::PathOf(root, child));
        if (!child.IsActiveSelf() || (childEntry && childEntry->placed)) continue;
        float childHeight = PreferredHeight(child, view, root, inner);
        if (own.layout == ChildLayout::Row) height = std::max(height, childHeight);
        else height += childHeight + (placed > 0 ? own.spacing : 0);
        ++placed;
    }
    // Without a counted child the padding is dropped too, so the answer is a plain 0.
    return placed == 0 ? 0 : height + 2 * own.padding;
}

// A child with a rect, or a list page, gets its box even while inactive. An inactive child that
// would be stacked gets none, nor does anything below it, so BoxOf gives null for them.
void Layout::Place(const Widget& root, const View& view, const Widget& widget, Box box) {
    boxes_[&widget] = box;
    const ViewEntry& own = EntryOrDefault(view, root, widget);
    auto* list = dynamic_cast<const ScrollSnapList*>(&widget);

    std::vector<const Widget*> automatic;
    for (size_t i = 0; i < widget.ChildCount(); ++i) {
        const Widget& child = widget.ChildAt(i);
        const ViewEntry* entry = view.Find(View::PathOf(root, child));
        if (entry && entry->placed) {
            Place(root, view, child, Moved(EntryBox(*entry, box), child));
        } else if (list) {
            // At position 1.25 in a list 1000 wide, page 1 starts at -250 and page 2 at 750. An
            // inactive page keeps its slot, as i counts it.
            Box page = box;
            page.x += (static_cast<float>(i) - list->Position()) * box.w;
            Place(root, view, child, Moved(page, child));
        } else if (child.IsActiveSelf()) {
            automatic.push_back(&child);
        }
    }
    // A scrolling column with nothing to stack leaves here without a range, so ScrollOf gives null
    // for it.
    if (automatic.empty()) return;

    float innerX = box.x + own.padding;
    float innerY = box.y + own.padding;
    float innerW = std::max(0.0f, box.w - 2 * own.padding);
    float innerH = std::max(0.0f, box.h - 2 * own.padding);
    if (own.layout == ChildLayout::Row) {
        float count = static_cast<float>(automatic.size());
        // The gaps come off before the width is shared: 1000 wide with three children and spacing
        // 20 gives cells of 320, starting at 0, 340 and 680.
        float cellW = std::max(0.0f, (innerW - own.spacing * (count - 1)) / count);
        for (size_t i = 0; i < automatic.size(); ++i) {
            float height = PreferredHeight(*automatic[i], view, root, cellW);
            // A child with no wish, or one too tall for the row, takes the row's full inner
            // height.
            if (height <= 0 || height > innerH) height = innerH;
            Box cell{innerX + static_cast<float>(i) * (cellW + own.spacing), innerY, cellW, height};
            Place(root, view, *automatic[i], Moved(cell, *automatic[i]));
        }
        return;
    }
    // All heights are measured before anything is placed, because the scroll range needs the whole
    // content height and shifts even the first child.
    std::vector<float> heights;
    float content = 0;
    for (const Widget* child : automatic) {
        heights.push_back(PreferredHeight(*child, view, root, innerW));
        // A child of height 0 brings no spacing either, in step with how y advances below.
        if (heights.back() > 0) content += heights.back() + (content > 0 ? own.spacing : 0);
    }
    float y = innerY;
    if (own.scroll) {
        ScrollRange range;
        // Content of 1500 in a room of 1000 can move by 500, so an asked offset of 620 is held to
        // 500. Content that fits gives a range of 0.
        range.max = std::max(0.0f, content - innerH);
        if (offsets_) {
            if (auto it = offsets_->find(&widget); it != offsets_->end()) range.offset = std::clamp(it->second, 0.0f, range.max);
        }
        scrolls_[&widget] = range;
        y -= range.offset;
    }
    for (size_t i = 0; i < automatic.size(); ++i) {
        const Widget* child = automatic[i];
        float height = heights[i];
        // A lone container takes the room that is left, so its own children have somewhere to go;
        // in a scrolling column there is no such room.
        if (height <= 0 && child->ChildCount() > 0 && !own.scroll) height = std::max(0.0f, innerY + innerH - y);
        // The anchored position moves this child alone; y goes on from the unmoved box, so the
        // siblings stay where they are.
        Place(root, view, *child, Moved(Box{innerX, y, innerW, height}, *child));
        if (height > 0) y += height + own.spacing;
    }
}

}  // namespace orvane
