#pragma once
// What the front end draws of the background filter in the global shader values. It has no
// shaders, so the character layer becomes a colour grade of the figures' tint (its kind picks the
// grade's colour, its alpha how far the tint goes toward it), and the shadow texture is laid over
// the background at its alpha (a flat dark veil when the texture is not in the content).
#include <string>

#include "platform/engine/ShaderValues.h"
#include "platform/ui/Color.h"

namespace orvane {

struct FilterGrade {
    // The tint that multiplies each character's own; white for no filter.
    Color characters = Color::White();
    std::string shadowTexture;
    float shadowAlpha = 0;

    static FilterGrade From(const ShaderValues& values);
};

}  // namespace orvane
