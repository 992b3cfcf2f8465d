/*
 * Boils the filter's global shader values down to a tint for the figures and a shadow texture with
 * its strength. From reads each value by name through FloatOf and TextureOf, then blends white
 * toward the colour of the filter's kind. It keeps no state, so it can be called afresh for each
 * frame.
 */
#include "app/desktop/FilterGrade.h"

#include <algorithm>

#include "story/BackgroundFiltersService.h"

namespace orvane {

namespace {

// A value that is unset or of another type reads as 0, which means no filter.
float FloatOf(const ShaderValues& values, const char* name) {
    auto value = values.Global(name);
    const float* number = value ? std::get_if<float>(&*value) : nullptr;
    return number ? *number : 0;
}

std::string TextureOf(const ShaderValues& values, const char* name) {
    auto value = values.Global(name);
    const std::string* texture = value ? std::get_if<std::string>(&*value) : nullptr;
    return texture ? *texture : std::string();
}

// The colour each kind of filter moves the figures toward.
Color GradeColour(int kind) {
    switch (kind) {
        case 1: return {0.45f, 0.48f, 0.68f, 1};  // multiply: dusk, darker and cooler
        case 2: return {1.00f, 0.95f, 0.80f, 1};  // linear light: pale and warm
        case 3: return {1.00f, 0.78f, 0.58f, 1};  // soft light: warm
        default: return Color::White();
    }
}

// Halfway from white to a red of 0.45 gives 0.725. The result is opaque whatever the inputs'
// alpha.
Color Lerp(Color from, Color to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t, 1};
}

}  // namespace

FilterGrade FilterGrade::From(const ShaderValues& values) {
    using Filters = BackgroundFiltersService;
    FilterGrade grade;
    const float alpha = std::clamp(FloatOf(values, Filters::kAlphaFilter), 0.0f, 1.0f);
    grade.characters = Lerp(Color::White(), GradeColour(static_cast<int>(FloatOf(values, Filters::kFilterID))), alpha);
    grade.shadowTexture = TextureOf(values, Filters::kShadowTex);
    // Without a texture name the strength is 0, so not even the veil is drawn.
    grade.shadowAlpha = grade.shadowTexture.empty() ? 0 : std::clamp(FloatOf(values, Filters::kAlphaShadowFilter), 0.0f, 1.0f);
    return grade;
}

}  // namespace orvane
