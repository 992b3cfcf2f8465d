/*
 * Finds what lies under a point by walking the recorded targets backwards, so the box drawn last
 * wins. Boxes are cut to the innermost clip on Add, which leaves the lookups a plain box test. A
 * tap stops at the first live target or catcher, while drags and the wheel look on past live
 * targets that do not take them.
 */
#include "app/desktop/HitMap.h"

#include <algorithm>

namespace orvane {

namespace {

Box Cut(Box box, Box clip) {
    float x0 = std::max(box.x, clip.x);
    float y0 = std::max(box.y, clip.y);
    float x1 = std::min(box.x + box.w, clip.x + clip.w);
    float y1 = std::min(box.y + box.h, clip.y + clip.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Told by the missing handlers, not by the widget: a target whose widget is gone still has its
// handlers, so it is looked through instead of swallowing the tap.
bool IsCatcher(const HitTarget& target) { return !target.tap && !target.drag && !target.scroll; }

}  // namespace

void HitMap::Add(HitTarget target) {
    if (!clips_.empty()) {
        target.box = Cut(target.box, clips_.back());
        if (target.box.w <= 0 || target.box.h <= 0) return;
    }
    targets_.push_back(std::move(target));
}

// Cut on push, so the last clip alone already holds for all those around it.
void HitMap::PushClip(Box box) { clips_.push_back(clips_.empty() ? box : Cut(box, clips_.back())); }

void HitMap::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
}

const HitTarget* HitMap::TopAt(Vector2 point) const {
    for (auto it = targets_.rbegin(); it != targets_.rend(); ++it) {
        if (!it->box.Contains(point)) continue;
        if (IsCatcher(*it) || it->widget) return &*it;
    }
    return nullptr;
}

Widget* HitMap::WidgetAt(Vector2 point) const {
    const HitTarget* target = TopAt(point);
    return target ? target->widget.Get() : nullptr;
}

bool HitMap::Tap(Vector2 point) const {
    const HitTarget* target = TopAt(point);
    if (!target) return false;
    // A copy: the tap may clear this map by drawing or destroy the widget.
    auto tap = target->tap;
    if (tap) tap(point);
    return true;
}

const HitTarget* HitMap::TopThat(Vector2 point, bool (*takes)(const HitTarget&)) const {
    for (auto it = targets_.rbegin(); it != targets_.rend(); ++it) {
        if (!it->box.Contains(point)) continue;
        if (IsCatcher(*it)) return nullptr;
        if (it->widget && takes(*it)) return &*it;
    }
    return nullptr;
}

const HitTarget* HitMap::DragAt(Vector2 point) const {
    return TopThat(point, [](const HitTarget& target) { return static_cast<bool>(target.drag); });
}

bool HitMap::Scroll(Vector2 point, float amount) const {
    const HitTarget* target = TopThat(point, [](const HitTarget& target) { return static_cast<bool>(target.scroll); });
    if (!target) return false;
    auto scroll = target->scroll;
    scroll(amount);
    return true;
}

}  // namespace orvane
