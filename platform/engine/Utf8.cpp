/*
 * Decodes, measures, cuts and converts UTF-8 text. DecodeAt holds the rules for what is well
 * formed, and the UTF-8 readers step through the text by the length it returns. That length is at
 * least 1 even for bad bytes, so the loops always end, and counts, cuts and conversions agree on
 * where characters begin. Append is the encoder, used by FromUtf16.
 */
#include "platform/engine/Utf8.h"

namespace orvane {

namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// U+FFFD lies below 0x10000, so an invalid byte counts as one unit.
size_t UnitsOf(const Utf8::Decoded& decoded) { return decoded.codePoint >= 0x10000 ? 2 : 1; }

}  // namespace

// A failure takes only one byte, so decoding resumes at the next one: E2 82 41 gives two
// replacements and then 'A'.
Utf8::Decoded Utf8::DecodeAt(std::string_view text, size_t at) {
    const Decoded invalid{kReplacement, 1, false};
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) return {lead, 1, true};

    size_t length = 0;
    // The smallest value that needs this length; anything lower is an overlong form, such as C0 80
    // for zero.
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        minimum = 0x10000;
    } else {
        return invalid;
    }
    // Keeps the payload bits of the lead byte: five, four or three for lengths 2, 3 and 4. E2 82
    // AC starts as 0x2, becomes 0x82 and ends as 0x20AC.
    char32_t value = lead & (0x7F >> length);
    // Must come before the loop, which reads up to length - 1 bytes further on.
    if (text.size() - at < length) return invalid;
    for (size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[at + i]);
        if (!IsContinuation(byte)) return invalid;
        value = (value << 6) | (byte & 0x3F);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return invalid;
    return {value, length, true};
}

bool Utf8::IsValid(std::string_view text) {
    for (size_t at = 0; at < text.size();) {
        const auto decoded = DecodeAt(text, at);
        if (!decoded.valid) return false;
        at += decoded.length;
    }
    return true;
}

size_t Utf8::CodePointCount(std::string_view text) {
    size_t count = 0;
    for (size_t at = 0; at < text.size(); ++count) at += DecodeAt(text, at).length;
    return count;
}

size_t Utf8::Utf16Length(std::string_view text) {
    size_t units = 0;
    for (size_t at = 0; at < text.size();) {
        const auto decoded = DecodeAt(text, at);
        units += UnitsOf(decoded);
        at += decoded.length;
    }
    return units;
}

std::string Utf8::CutToUtf16(std::string_view text, size_t maxUnits) {
    size_t units = 0;
    size_t at = 0;
    while (at < text.size()) {
        const auto decoded = DecodeAt(text, at);
        // Stops at the first character that does not fit instead of trying later, shorter ones.
        // For 'a', U+1F600, 'b' and a limit of 2 the result is "a".
        if (units + UnitsOf(decoded) > maxUnits) break;
        units += UnitsOf(decoded);
        at += decoded.length;
    }
    return std::string(text.substr(0, at));
}

std::string Utf8::CutToCodePoints(std::string_view text, size_t maxCodePoints) {
    size_t at = 0;
    for (size_t count = 0; at < text.size() && count < maxCodePoints; ++count) at += DecodeAt(text, at).length;
    return std::string(text.substr(0, at));
}

std::u16string Utf8::ToUtf16(std::string_view text) {
    std::u16string out;
    // Enough for any input, since no sequence yields more units than it has bytes.
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        const auto decoded = DecodeAt(text, at);
        at += decoded.length;
        if (decoded.codePoint < 0x10000) {
            out += static_cast<char16_t>(decoded.codePoint);
        } else {
            // The 20 bits left are split in two halves: U+1F600 gives 0xF600, hence D83D and DE00.
            const char32_t v = decoded.codePoint - 0x10000;
            out += static_cast<char16_t>(0xD800 + (v >> 10));
            out += static_cast<char16_t>(0xDC00 + (v & 0x3FF));
        }
    }
    return out;
}

std::string Utf8::FromUtf16(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        // A high surrogate counts only with a low one right after it. Otherwise it is replaced
        // alone and the next unit is read on its own.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            Append(out, 0x10000 + ((char32_t{unit} - 0xD800) << 10) + (char32_t{text[i + 1]} - 0xDC00));
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            Append(out, kReplacement);
        } else {
            Append(out, unit);
        }
    }
    return out;
}

// Surrogates and values past U+10FFFF are replaced first, so the output is well formed. U+E9 takes
// the two-byte branch and becomes C3 A9.
void Utf8::Append(std::string& out, char32_t codePoint) {
    if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) codePoint = kReplacement;
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

}  // namespace orvane
