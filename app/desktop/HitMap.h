#pragma once
// What a drawn frame can be tapped on, in drawing order: each interactable widget's box with
// what a tap, or a drag, does to it, and the boxes that catch taps (a modal UI's whole screen,
// blocking panels). A tap goes to the topmost box under the point; a catching box swallows it.
#include <functional>
#include <vector>

#include "app/desktop/Layout.h"
#include "platform/ui/WidgetRef.h"

namespace orvane {

struct HitTarget {
    Box box;
    WidgetRef<Widget> widget;                // null for a box that only catches
    std::function<void(Vector2)> tap;        // the point in reference units
    std::function<void(Vector2, Vector2)> drag;  // from, to
};

class HitMap {
public:
    void Clear() { targets_.clear(); }
    void Add(HitTarget target) { targets_.push_back(std::move(target)); }
    void AddCatcher(Box box) { targets_.push_back({box, {}, {}, {}}); }

    // The topmost target under the point whose widget is still there, catchers included.
    const HitTarget* TopAt(Vector2 point) const;
    // The widget a tap at the point would reach; null when none would.
    Widget* WidgetAt(Vector2 point) const;
    // Runs the tap of the topmost target; false when nothing was under the point (the tap goes
    // on to the world). A caught tap counts as taken.
    bool Tap(Vector2 point) const;
    const std::vector<HitTarget>& Targets() const { return targets_; }

private:
    std::vector<HitTarget> targets_;
};

}  // namespace orvane
