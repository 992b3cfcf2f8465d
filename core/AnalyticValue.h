#pragma once
// A value of a free analytics parameter, as callers of SdkAnalyticSender::Event pass it: integers,
// floating values, bools, texts, or nothing at all. Converts implicitly so a call reads
//   SdkAnalyticSender::Event("ch_exit", {{"chapter", name}, {"node", 7}, {"at", 1.5}, {"from", std::nullopt}});
// Enumeration members are passed by their name.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

namespace orvane {

class AnalyticValue {
public:
    using Storage = std::variant<std::monostate, bool, int64_t, double, std::string>;

    AnalyticValue() = default;  // absent
    AnalyticValue(std::nullopt_t) {}
    AnalyticValue(std::nullptr_t) {}
    AnalyticValue(bool value) : value_(value) {}
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    AnalyticValue(T value) : value_(FromIntegral(value)) {}
    template <std::floating_point T>
    AnalyticValue(T value) : value_(static_cast<double>(value)) {}
    // A null pointer is absent, not an empty text.
    AnalyticValue(const char* text) : value_(text ? Storage(std::string(text)) : Storage()) {}
    AnalyticValue(std::string text) : value_(std::move(text)) {}
    AnalyticValue(std::string_view text) : value_(std::string(text)) {}
    template <class T>
    AnalyticValue(const std::optional<T>& value) : AnalyticValue(value ? AnalyticValue(*value) : AnalyticValue()) {}

    const Storage& Value() const { return value_; }
    bool IsAbsent() const { return std::holds_alternative<std::monostate>(value_); }

private:
    template <class T>
    static Storage FromIntegral(T value) {
        // An unsigned value past the signed range would turn negative; its digits are kept instead.
        if constexpr (std::is_unsigned_v<T> && sizeof(T) >= sizeof(int64_t)) {
            if (value > static_cast<T>(INT64_MAX)) return std::to_string(value);
        }
        return static_cast<int64_t>(value);
    }

    Storage value_;
};

}  // namespace orvane
