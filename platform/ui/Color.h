#pragma once
// An RGBA colour with channels in [0, 1]. An omitted alpha is opaque: `Color{1, 0, 0}` is red.
#include <optional>
#include <string>
#include <string_view>

namespace orvane {

struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 1;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    // Eight upper-case hex digits, RRGGBBAA, each channel clamped and rounded to a byte.
    std::string ToHex() const;
    // Accepts "RRGGBB" or "RRGGBBAA", with or without a leading '#'.
    static std::optional<Color> FromHex(std::string_view text);

    friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace orvane
