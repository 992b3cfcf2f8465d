#pragma once
// The layout a front end needs to place a widget: kept to an anchored position relative to the
// parent, a size and a scale. Anchors and pivots are the front end's business.
#include "platform/engine/Vector2.h"

namespace orvane {

struct RectTransform {
    Vector2 anchoredPosition;
    Vector2 size;
    Vector2 scale{1, 1};
};

}  // namespace orvane
