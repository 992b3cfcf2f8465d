#pragma once
// The canvases on screen, bottom to top, and the one place that decides whether a click reaches a
// widget. Order: by sorting order, and among equal orders the canvas added later is on top.
// A click on a widget is refused when the widget is inactive, not interactable or under a group
// that lets clicks through; when the interaction blocker is held; or when something catches it
// first: a modal canvas above the widget's canvas, a blocking panel on a canvas above, or a
// blocking panel drawn after the widget on its own canvas. A panel catches clicks only while it
// is active and no group above it lets clicks through; it never stops its own content.
#include <cstdint>
#include <vector>

#include "platform/engine/FrameLoop.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ClickRefusal.h"
#include "platform/ui/InteractionBlocker.h"

namespace orvane {

class UIStack final : public FrameListener {
public:
    UIStack() = default;
    ~UIStack() override;
    UIStack(const UIStack&) = delete;
    UIStack& operator=(const UIStack&) = delete;

    // Adding a canvas that is on another stack moves it here; adding it again does nothing.
    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);
    bool Contains(const Canvas& canvas) const { return canvas.stack_ == this; }
    // Bottom to top.
    std::vector<Canvas*> Canvases() const;

    InteractionBlocker& Blocker() { return blocker_; }
    const InteractionBlocker& Blocker() const { return blocker_; }

    // Why a click would not reach `widget` now; None when it would. A widget whose canvas is not
    // on this stack is judged by its own tree and the blocker only.
    ClickRefusal CheckClick(const Widget& widget) const;
    bool Reaches(const Widget& widget) const { return CheckClick(widget) == ClickRefusal::None; }
    // The checks that need no stack: active, groups interactable, groups not letting clicks through.
    static ClickRefusal CheckOwnTree(const Widget& widget);

    // Ticks the animating widgets of the active canvases (scroll-snap transitions). As a frame
    // listener it runs each frame on unscaled time, so a paused game still animates its menus;
    // whoever adds it to a frame loop removes it before it goes.
    void Update(double deltaTime);
    void OnUpdate() override;

private:
    struct Entry {
        Canvas* canvas;
        uint64_t order;  // when it was added, to break ties between equal sorting orders
    };
    std::vector<Entry> SortedEntries() const;
    bool CatchesClicks(const Canvas& canvas) const;
    bool HasBlockingPanelAfter(const Canvas& canvas, const Widget& widget) const;

    std::vector<Entry> entries_;
    uint64_t nextOrder_ = 0;
    InteractionBlocker blocker_;
};

}  // namespace orvane
