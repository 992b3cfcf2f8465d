#include "app/desktop/HitMap.h"

namespace orvane {

const HitTarget* HitMap::TopAt(Vector2 point) const {
    for (auto it = targets_.rbegin(); it != targets_.rend(); ++it) {
        if (!it->box.Contains(point)) continue;
        bool catcher = !it->tap && !it->drag;
        if (catcher || it->widget) return &*it;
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

}  // namespace orvane
