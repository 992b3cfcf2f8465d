#pragma once
// The rectangle of a UI object, relative to its parent's rectangle. Front ends lay it out.
#include "platform/engine/Vector2.h"

namespace orvane {

struct UiRect {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 size;

    bool operator==(const UiRect&) const = default;
};

}  // namespace orvane
