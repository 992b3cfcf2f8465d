/*
 * Removes markup by scanning from left to right and trying each bracketed span as a tag. Strip
 * finds the span and Translate judges it: it either appends the replacement, which may be nothing,
 * and returns true, or returns false with the output untouched. After a refusal Strip copies only
 * the opening bracket and scans on, so the rest of the span comes out as ordinary text.
 */
#include "platform/ui/RichText.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "platform/engine/AsciiText.h"
namespace orvane {

namespace {

constexpr std::array<std::string_view, 12> kStyleTags = {"b",    "i",    "u",    "s",     "color", "size",
                                                         "alpha", "font", "mark", "link", "align", "nobr"};

// The casts to unsigned char are needed because std::isspace is undefined for negative values,
// which bytes of UTF-8 text can have as plain char.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

std::string_view Unquote(std::string_view text) {
    text = Trim(text);
    // The size test stops a lone quote from counting as both the opening and the closing one.
    if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front()) {
        text = text.substr(1, text.size() - 2);
    }
    return text;
}

// What a tag body (the text between '<' and '>') becomes; false when it is not a tag we know.
bool Translate(std::string_view body, std::string& out) {
    bool closing = !body.empty() && body.front() == '/';
    if (closing) body.remove_prefix(1);
    size_t nameEnd = 0;
    while (nameEnd < body.size() && std::isalpha(static_cast<unsigned char>(body[nameEnd]))) ++nameEnd;
    if (nameEnd == 0) return false;
    std::string name = ToLowerAscii(body.substr(0, nameEnd));
    // The name is the whole run of letters, so "bold" is looked up as such and not taken for "b",
    // while "b1" leaves "1" and is refused below.
    std::string_view rest = body.substr(nameEnd);
    // After the name comes the end, a value ("=...") or attributes (" ...").
    if (!rest.empty() && rest.front() != '=' && rest.front() != ' ') return false;

    if (name == "br") {
        if (closing) return false;
        out += '\n';
        return true;
    }
    if (name == "sprite") {
        if (closing) return false;
        // Taking what follows the first '=' covers both forms: sprite=3 gives 3, and sprite
        // name="coin" gives coin once unquoted.
        auto equals = rest.find('=');
        auto value = equals == std::string_view::npos ? std::string_view{} : Unquote(rest.substr(equals + 1));
        out += value.empty() ? "[sprite]" : "[sprite=" + std::string(value) + "]";
        return true;
    }
    // A style tag appends nothing. Opening and closing tags are not matched up, so a stray closing
    // tag disappears too.
    return std::find(kStyleTags.begin(), kStyleTags.end(), name) != kStyleTags.end();
}

}  // namespace

std::string RichText::Strip(std::string_view text) {
    std::string plain;
    plain.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            auto close = text.find('>', i + 1);
            // A '<' opening another tag before this one closes is literal text.
            auto nextOpen = text.find('<', i + 1);
            if (close != std::string_view::npos && (nextOpen == std::string_view::npos || nextOpen > close) &&
                Translate(text.substr(i + 1, close - i - 1), plain)) {
                i = close + 1;
                continue;
            }
        }
        plain += text[i++];
    }
    return plain;
}

}  // namespace orvane
