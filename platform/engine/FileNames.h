#pragma once
// Names that come from data (save names, ids) become one safe file name each.
//
// Escape percent-encodes, as "%XX" with uppercase hex, every byte that could change where the
// file goes or trouble a file system: '%' itself, '/', '\\', control characters, the characters
// ':' '*' '?' '"' '<' '>' '|', bytes that are not valid UTF-8, a leading '.' (so neither "."
// nor ".." nor a hidden name comes out) and a trailing '.' or ' '. Other UTF-8 text stays as it
// is. The empty name becomes "%". A result longer than kMaxLength bytes is cut on a character
// boundary and ends in "~" and a hash of the whole name, so long names stay distinct; only those
// lose the way back.
#include <cstddef>
#include <string>
#include <string_view>

namespace orvane {

class FileNames {
public:
    static constexpr size_t kMaxLength = 200;

    static std::string Escape(std::string_view name);
    // The name Escape was given, for names that were not cut. A '%' not followed by two hex
    // digits is kept as it is.
    static std::string Unescape(std::string_view fileName);
};

}  // namespace orvane
