/*
 * Builds, reads and prints 16-byte identifiers. Both NewGuid overloads draw 128 bits and hand them
 * to FromBits, which fixes the version and variant; Parse and ToString keep the bytes in text
 * order.
 */
#include "platform/engine/Guid.h"

#include <random>

#include "platform/engine/Random.h"

namespace orvane {

namespace {

constexpr char kHex[] = "0123456789abcdef";

bool IsHyphenAt(size_t at) { return at == 8 || at == 13 || at == 18 || at == 23; }

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

Guid FromBits(uint64_t high, uint64_t low) {
    std::array<uint8_t, 16> bytes{};
    for (size_t i = 0; i < 8; ++i) {
        // Highest byte first: i = 0 shifts by 56 and i = 7 by 0, whatever the machine's byte
        // order.
        bytes[i] = static_cast<uint8_t>(high >> (56 - 8 * i));
        bytes[8 + i] = static_cast<uint8_t>(low >> (56 - 8 * i));
    }
    // Six bits are fixed, leaving 122 random ones. A byte of 0xFF becomes 0x4F here and 0xBF on
    // the next line.
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);  // the standard variant
    return Guid(bytes);
}

}  // namespace

Guid Guid::NewGuid() {
    std::random_device device;
    auto bits = [&] { return (uint64_t{device()} << 32) | device(); };
    const uint64_t high = bits();
    return FromBits(high, bits());
}

Guid Guid::NewGuid(Random& source) {
    // Drawn in its own statement because the evaluation order of function arguments is
    // unspecified; otherwise one seed could give different identifiers.
    const uint64_t high = source.NextUInt64();
    return FromBits(high, source.NextUInt64());
}

std::optional<Guid> Guid::Parse(std::string_view text) {
    // Of 36 characters four must be hyphens, so 32 digits remain and nibble / 2 stays below 16.
    if (text.size() != 36) return std::nullopt;
    std::array<uint8_t, 16> bytes{};
    size_t nibble = 0;
    for (size_t at = 0; at < text.size(); ++at) {
        if (IsHyphenAt(at)) {
            if (text[at] != '-') return std::nullopt;
            continue;
        }
        const int value = HexValue(text[at]);
        if (value < 0) return std::nullopt;
        // Even digits fill the high half: '3' then 'f' gives 0x30, then 0x3F.
        bytes[nibble / 2] = static_cast<uint8_t>(bytes[nibble / 2] | (nibble % 2 == 0 ? value << 4 : value));
        ++nibble;
    }
    return Guid(bytes);
}

std::string Guid::ToString() const {
    std::string out;
    out.reserve(36);
    for (size_t i = 0; i < bytes_.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
        out += kHex[bytes_[i] >> 4];
        out += kHex[bytes_[i] & 0x0F];
    }
    return out;
}

}  // namespace orvane
