#pragma once
// Base64 with the standard alphabet and "=" padding.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

class Base64 {
public:
    static std::string Encode(std::span<const uint8_t> bytes);
    static std::string Encode(std::string_view text);

    // Spaces, tabs and line breaks are skipped. Anything else outside the alphabet, padding that is
    // not at the end, a length that cannot come from the encoder, or stray bits in the last
    // character give std::nullopt. Missing trailing padding is accepted.
    static std::optional<std::vector<uint8_t>> Decode(std::string_view text);
    // The decoded bytes as a string (the caller decides whether they are UTF-8).
    static std::optional<std::string> DecodeText(std::string_view text);
};

}  // namespace orvane
