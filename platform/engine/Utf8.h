#pragma once
// UTF-8 helpers. Lengths shown to players and limits of text fields count UTF-16 units, so the
// cuts are in those units but always fall between whole characters.
//
// Invalid input is never fatal: each byte that does not start a well-formed sequence (stray
// continuation bytes, overlong forms, surrogates, values past U+10FFFF, a sequence cut short)
// counts as one U+FFFD, which is one UTF-16 unit and one code point.
#include <cstddef>
#include <string>
#include <string_view>

namespace orvane {

class Utf8 {
public:
    static constexpr char32_t kReplacement = 0xFFFD;

    static bool IsValid(std::string_view text);
    static size_t CodePointCount(std::string_view text);
    static size_t Utf16Length(std::string_view text);

    // The longest prefix of whole characters that fits in maxUnits UTF-16 units: a character
    // outside the basic plane (two units) that does not fit whole is left out. Invalid bytes are
    // kept as they are, one unit each, so the result is always a byte prefix of the input.
    static std::string CutToUtf16(std::string_view text, size_t maxUnits);
    // The longest prefix of at most maxCodePoints characters.
    static std::string CutToCodePoints(std::string_view text, size_t maxCodePoints);

    // Invalid input becomes U+FFFD: bad UTF-8 bytes one way, unpaired surrogates the other.
    static std::u16string ToUtf16(std::string_view text);
    static std::string FromUtf16(std::u16string_view text);
    static void Append(std::string& out, char32_t codePoint);

    struct Decoded {
        char32_t codePoint;  // kReplacement when !valid
        size_t length;       // bytes taken, at least 1
        bool valid;
    };
    // Reads the character at text[at]; at must be < text.size().
    static Decoded DecodeAt(std::string_view text, size_t at);
};

}  // namespace orvane
