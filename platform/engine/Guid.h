#pragma once
// Random (version 4) identifiers. The text form is 36 characters, lowercase hex in 8-4-4-4-12
// groups: "3f2504e0-4f89-41d3-9a0c-0305e82c3301".
#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvane {

class Random;

class Guid {
public:
    constexpr Guid() = default;  // all zeros
    explicit constexpr Guid(const std::array<uint8_t, 16>& bytes) : bytes_(bytes) {}

    // From the device's entropy, not from the game's seedable source, so seeding gameplay for a
    // replay never repeats identifiers.
    static Guid NewGuid();
    static Guid NewGuid(Random& source);

    // Takes the 36-character hyphenated form in either case; anything else gives std::nullopt.
    static std::optional<Guid> Parse(std::string_view text);

    std::string ToString() const;
    bool IsEmpty() const { return *this == Guid(); }
    const std::array<uint8_t, 16>& Bytes() const { return bytes_; }

    auto operator<=>(const Guid&) const = default;

private:
    std::array<uint8_t, 16> bytes_{};
};

}  // namespace orvane
