/*
 * Walks a widget tree depth first and collects one indented line per visible widget that describes
 * itself. DumpVisible checks the ancestors once; DumpInto then only has to test each widget on its
 * own.
 */
#include "platform/ui/WidgetDump.h"

#include "platform/ui/CanvasGroup.h"

namespace orvane {

namespace {

void DumpInto(const Widget& widget, int depth, std::vector<std::string>& lines) {
    if (!widget.IsActiveSelf()) return;
    if (auto* group = dynamic_cast<const CanvasGroup*>(&widget); group && group->Alpha() <= 0) return;
    std::string line = widget.DumpLine();
    if (!line.empty()) {
        lines.push_back(std::string(static_cast<size_t>(depth) * 2, ' ') + line);
        // A silent widget adds no level, so a button inside a silent panel at depth 1 still gets 2
        // spaces.
        ++depth;
    }
    for (size_t i = 0; i < widget.ChildCount(); ++i) DumpInto(widget.ChildAt(i), depth, lines);
}

}  // namespace

std::vector<std::string> DumpVisible(const Widget& root) {
    std::vector<std::string> lines;
    // Judge the root by the tree it hangs in, then walk down from it.
    if (!root.IsActiveInHierarchy() || (root.Parent() && CanvasGroup::TransparentAbove(*root.Parent()))) return lines;
    DumpInto(root, 0, lines);
    return lines;
}

}  // namespace orvane
