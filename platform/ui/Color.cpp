/*
 * Converts colours to and from hex text. ToHex accepts any channel value and forces it into a
 * byte, while FromHex refuses the whole text on a wrong length or a bad digit. No partly read
 * colour is ever returned.
 */
#include "platform/ui/Color.h"

#include <algorithm>
#include <cmath>

namespace orvane {

namespace {

int ToByte(float channel) {
    if (!(channel > 0)) return 0;  // NaN too
    // 0.5 gives 127.5, which lround takes to 128, so the channel prints as 80.
    return static_cast<int>(std::lround(std::min(channel, 1.0f) * 255.0f));
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string Color::ToHex() const {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string hex;
    for (float channel : {r, g, b, a}) {
        int byte = ToByte(channel);
        hex += digits[byte >> 4];
        hex += digits[byte & 0xF];
    }
    return hex;
}

std::optional<Color> Color::FromHex(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    // Alpha starts at 1 because six digits fill only the first three channels.
    float channels[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < text.size() / 2; ++i) {
        int high = HexDigit(text[2 * i]);
        int low = HexDigit(text[2 * i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace orvane
