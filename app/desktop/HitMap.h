#pragma once
// What a drawn frame can be tapped on, in drawing order: each interactable widget's box with
// what a tap, a drag or the wheel does to it, and the boxes that catch taps (a modal UI's whole
// screen, blocking panels). A tap goes to the topmost box under the point; a catching box
// swallows it. Boxes drawn inside a clip (a list) are cut to it, as their drawing is.
#include <functional>
#include <vector>

#include "app/desktop/Layout.h"
#include "platform/ui/WidgetRef.h"

namespace orvane {

struct HitTarget {
    Box box;
    WidgetRef<Widget> widget;                    // null for a box that only catches
    std::function<void(Vector2)> tap;            // the point in reference units
    std::function<void(Vector2, Vector2)> drag;  // from, to
    std::function<void(float)> scroll;           // the wheel: reference units to move the content up
};

class HitMap {
public:
    void Clear() {
        targets_.clear();
        clips_.clear();
    }
    // Cut to the clips around it; a target clipped away is not added.
    void Add(HitTarget target);
    void AddCatcher(Box box) { Add({box, {}, {}, {}, {}}); }
    // Nested clips for what is added next; each is cut to the one around it.
    void PushClip(Box box);
    void PopClip();

    // The topmost target under the point whose widget is still there, catchers included.
    const HitTarget* TopAt(Vector2 point) const;
    // The widget a tap at the point would reach; null when none would.
    Widget* WidgetAt(Vector2 point) const;
    // Runs the tap of the topmost target; false when nothing was under the point (the tap goes
    // on to the world). A caught tap counts as taken.
    bool Tap(Vector2 point) const;
    // The topmost target under the point that takes a drag, looking through those that do not
    // (a card in a list) but not through a catcher; null when there is none.
    const HitTarget* DragAt(Vector2 point) const;
    // The wheel over the point, to the topmost target that scrolls, found as DragAt finds; false
    // when none took it.
    bool Scroll(Vector2 point, float amount) const;
    const std::vector<HitTarget>& Targets() const { return targets_; }

private:
    const HitTarget* TopThat(Vector2 point, bool (*takes)(const HitTarget&)) const;

    std::vector<HitTarget> targets_;
    std::vector<Box> clips_;
};

}  // namespace orvane
