#pragma once
// ASCII blanks, trimming and upper case for the story-graph texts: the languages of the graph
// files are matched on ASCII only.
#include <string>
#include <string_view>

namespace orvane {

constexpr bool IsAsciiBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

constexpr bool IsBlankText(std::string_view text) {
    for (char c : text) {
        if (!IsAsciiBlank(c)) return false;
    }
    return true;
}

constexpr std::string_view TrimText(std::string_view text) {
    while (!text.empty() && IsAsciiBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsAsciiBlank(text.back())) text.remove_suffix(1);
    return text;
}

inline std::string ToUpperAscii(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return upper;
}

}  // namespace orvane
