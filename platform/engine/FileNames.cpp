/*
 * Turns arbitrary names into file names and back. Escape walks the name, copying valid UTF-8
 * sequences whole and percent-encoding what is reserved, then shortens an overlong result and
 * appends a hash of the original name. Unescape reverses the encoding in one pass.
 */
#include "platform/engine/FileNames.h"

#include <cstdint>

#include "platform/engine/Utf8.h"

namespace orvane {

namespace {

constexpr std::string_view kHex = "0123456789ABCDEF";
constexpr std::string_view kReserved = "%/\\:*?\"<>|";

void AppendEscaped(std::string& out, unsigned char byte) {
    out += '%';
    out += kHex[byte >> 4];
    out += kHex[byte & 0x0F];
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

uint64_t Fnv1a(std::string_view text) {
    uint64_t hash = 14695981039346656037ull;
    for (char c : text) {
        // The cast stops bytes from 0x80 up being sign-extended where char is signed, which would
        // disturb the upper bits of the hash.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

// Cuts only between escapes and whole characters.
size_t CutPoint(std::string_view escaped, size_t limit) {
    size_t at = 0;
    while (at < escaped.size()) {
        // The input is Escape's own output, where every '%' starts a three-byte escape, so these
        // steps never split one.
        const size_t length = escaped[at] == '%' ? 3 : Utf8::DecodeAt(escaped, at).length;
        if (at + length > limit) break;
        at += length;
    }
    return at;
}

}  // namespace

std::string FileNames::Escape(std::string_view name) {
    // No other name gives a bare "%", because a literal '%' is written as "%25"; Unescape tests
    // for it first.
    if (name.empty()) return "%";
    std::string out;
    out.reserve(name.size());
    for (size_t at = 0; at < name.size();) {
        const auto byte = static_cast<unsigned char>(name[at]);
        const bool last = at + 1 == name.size();
        if (byte >= 0x80) {
            const auto decoded = Utf8::DecodeAt(name, at);
            if (decoded.valid) {
                out.append(name.substr(at, decoded.length));
            } else {
                AppendEscaped(out, byte);
            }
            at += decoded.length;
            continue;
        }
        // The position rules look at the original name: ".a." becomes "%2Ea%2E", while the dot in
        // "a.b" stays.
        const bool unsafe = byte < 0x20 || byte == 0x7F || kReserved.find(static_cast<char>(byte)) != std::string_view::npos ||
                            (at == 0 && byte == '.') || (last && (byte == '.' || byte == ' '));
        if (unsafe) {
            AppendEscaped(out, byte);
        } else {
            out += static_cast<char>(byte);
        }
        ++at;
    }
    if (out.size() > kMaxLength) {
        constexpr size_t kHashLength = 17;  // "~" and 16 hex digits
        // At most 200 - 17 = 183 bytes of escaped text are kept, so the result never exceeds
        // kMaxLength.
        out.resize(CutPoint(out, kMaxLength - kHashLength));
        out += '~';
        const uint64_t hash = Fnv1a(name);
        for (int shift = 60; shift >= 0; shift -= 4) out += kHex[(hash >> shift) & 0x0F];
    }
    return out;
}

std::string FileNames::Unescape(std::string_view fileName) {
    if (fileName == "%") return {};
    std::string out;
    out.reserve(fileName.size());
    for (size_t at = 0; at < fileName.size(); ++at) {
        // Both digits must exist before they are read. "%41" gives 4 * 16 + 1 = 65, an 'A'; "%4"
        // and "%zz" are copied unchanged.
        if (fileName[at] == '%' && at + 2 < fileName.size() && HexValue(fileName[at + 1]) >= 0 &&
            HexValue(fileName[at + 2]) >= 0) {
            out += static_cast<char>(HexValue(fileName[at + 1]) * 16 + HexValue(fileName[at + 2]));
            at += 2;
        } else {
            out += fileName[at];
        }
    }
    return out;
}

}  // namespace orvane
