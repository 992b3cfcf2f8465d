/*
 * Parses script text in one pass, line by line, into the lines, labels and errors of a ScriptData.
 * The first non-space character of a line picks the label, command or print path, and command
 * values go down through ParseValue, ParseItem and ScanText. These share scratch vectors, which
 * are handed to data_.Keep before they are reused. The three paths run their checks first and add
 * their line last, so a line that fails leaves no line, label, id or open block behind. Open `@if`
 * blocks sit on a stack and get their jump targets as later branches arrive.
 */
#include "platform/vn/script/ScriptParser.h"

#include <algorithm>
#include <cstdint>
#include <fmt/format.h>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/vn/script/ScriptData.h"

namespace orvane {
namespace {

constexpr size_t NotFound = std::string_view::npos;
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

// ASCII only: a byte of a multi-byte character is not part of an identifier. `Élan: hi` therefore
// prints whole, with no author split off.
bool IsIdentifierStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }

bool IsIdentifierChar(char c) { return IsIdentifierStart(c) || (c >= '0' && c <= '9'); }

// Decides which characters a backslash may escape. '\0' is outside the ranges, which lets ScanText
// use it for a backslash with nothing after it.
bool IsAsciiPunctuation(char c) {
    return (c >= '!' && c <= '/') || (c >= ':' && c <= '@') || (c >= '[' && c <= '`') || (c >= '{' && c <= '~');
}

// Offset of the first byte that does not start a well-formed UTF-8 sequence, or NotFound.
size_t FindInvalidUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // `smallest` is the lowest code point that needs this many bytes. E2 82 AC gives 0x02,
        // then 0x82, then 0x20AC, which is above 0x800 and passes; C0 80 gives 0, which is below
        // 0x80 and is refused as overlong.
        size_t length = 0;
        uint32_t codePoint = 0;
        uint32_t smallest = 0;
        if ((lead & 0xE0) == 0xC0) {
            length = 2, codePoint = lead & 0x1F, smallest = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, codePoint = lead & 0x0F, smallest = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, codePoint = lead & 0x07, smallest = 0x10000;
        } else {
            // A continuation byte without a lead (0x80 to 0xBF) or a lead of 0xF8 and above ends
            // up here.
            return i;
        }
        // A sequence cut off by the end of the text is refused before its missing bytes are read.
        if (text.size() - i < length) return i;
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return i;
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past the last code point are not text.
        if (codePoint < smallest || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return i;
        i += length;
    }
    return NotFound;
}

// Turns a byte offset into a 1-based column by counting the bytes before it that are not UTF-8
// continuation bytes. In `éx` the x is at offset 2 but in column 2, since the second byte of é is
// not counted. An offset at the end of the line gives the column just past the last character.
int ColumnOf(std::string_view line, size_t offset) {
    int column = 1;
    for (size_t i = 0; i < offset && i < line.size(); ++i) {
        if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) ++column;
    }
    return column;
}

enum class BlockLine { None, If, ElseIf, Else, EndIf };

// The match is exact, so `@If` is an ordinary command and opens no block.
BlockLine BlockLineOf(std::string_view alias) {
    if (alias == "if") return BlockLine::If;
    if (alias == "elseif") return BlockLine::ElseIf;
    if (alias == "else") return BlockLine::Else;
    if (alias == "endif") return BlockLine::EndIf;
    return BlockLine::None;
}

// These take the rest of the line, up to the first named parameter, as an expression.
bool TakesExpression(std::string_view alias) { return alias == "if" || alias == "elseif" || alias == "set"; }

// Sets where ScanText stops: Print runs to the end and takes quotes and commas as plain text,
// Quoted stops at an unescaped `"`, and Bare also stops at a space, `,` or `|`.
enum class TextMode { Print, Quoted, Bare };

class Parser {
public:
    explicit Parser(ScriptData& data) : data_(data) {}

    void Run() {
        std::string_view text = data_.source;
        size_t start = text.starts_with(ByteOrderMark) ? ByteOrderMark.size() : 0;
        // A source line adds at most one ScriptLine, so this is enough room for the whole run.
        data_.lines.reserve(1 + std::count(text.begin(), text.end(), '\n'));
        while (true) {
            const size_t lineEnd = text.find('\n', start);
            std::string_view line = text.substr(start, (lineEnd == NotFound ? text.size() : lineEnd) - start);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            // Counted for blank, comment and failed lines too, so number_ is the line in the
            // source, while jumps and labels use indices into data_.lines.
            ++number_;
            ParseLine(line);
            // Checked after ParseLine so that a last line without a newline is still parsed.
            if (lineEnd == NotFound) break;
            start = lineEnd + 1;
        }
        CloseOpenBlocks();
        // CloseOpenBlocks reports an `@if` only once the whole text is read, after errors from
        // later lines, so the list has to be put back in source order.
        std::stable_sort(data_.errors.begin(), data_.errors.end(), [](const auto& a, const auto& b) {
            return a.line != b.line ? a.line < b.line : a.column < b.column;
        });
    }

private:
    // `head` and `lastBranch` are indices into data_.lines. `number` and `column` are saved
    // because line_ has moved on by the time an unclosed block is reported.
    struct OpenBlock {
        size_t head;        // the @if line
        size_t lastBranch;  // the latest @if, @elseif or @else line of the block
        bool sawElse;
        int number;
        int column;
    };

    void ParseLine(std::string_view line) {
        line_ = line;
        const size_t first = SkipSpaces(0, line_.size());
        if (first == line_.size()) return;
        // Runs before the dispatch, so a comment with broken bytes is reported as well. The text
        // before `bad` is well formed, which keeps the reported column right.
        if (const size_t bad = FindInvalidUtf8(line_); bad != NotFound) {
            Fail(bad, "Invalid UTF-8 text");
            return;
        }
        switch (line_[first]) {
            case ';': return;
            case '#': ParseLabel(first); return;
            case '@': ParseCommand(first); return;
            default: ParsePrint(first); return;
        }
    }

    // Records an error at a byte offset of the current line and returns false, so a caller can
    // write `return Fail(...)`. The callers pass that false up at once, so a line yields at most
    // one error.
    bool Fail(size_t offset, std::string message) {
        data_.errors.push_back({data_.name, number_, ColumnOf(line_, offset), std::move(message)});
        return false;
    }

    size_t SkipSpaces(size_t at, size_t end) const {
        while (at < end && IsSpace(line_[at])) ++at;
        return at;
    }

    // `floor` keeps the result from moving back past the start of the part being trimmed, even
    // when it holds nothing but spaces.
    size_t TrimEnd(size_t end, size_t floor) const {
        while (end > floor && IsSpace(line_[end - 1])) --end;
        return end;
    }

    // Accepts `#Main` and `# Main`, with only spaces after the name. For a repeated name the first
    // definition stays and the later line is the one reported.
    bool ParseLabel(size_t hash) {
        const size_t nameStart = SkipSpaces(hash + 1, line_.size());
        size_t nameEnd = nameStart;
        while (nameEnd < line_.size() && IsIdentifierChar(line_[nameEnd])) ++nameEnd;
        if (nameEnd == nameStart) return Fail(nameStart, "Missing label name");
        if (const size_t rest = SkipSpaces(nameEnd, line_.size()); rest != line_.size()) {
            return Fail(rest, "Unexpected text after the label name");
        }
        const std::string_view name = line_.substr(nameStart, nameEnd - nameStart);
        if (const auto found = data_.labels.find(name); found != data_.labels.end()) {
            return Fail(nameStart,
                        fmt::format("Label '{}' is already defined on line {}", name, data_.lines[found->second].number));
        }
        ScriptLine out;
        out.kind = ScriptLineKind::Label;
        out.number = number_;
        out.source = line_;
        out.label = name;
        // The index is taken before the push, so the label points at its own line.
        data_.labels.emplace(name, data_.lines.size());
        data_.lines.push_back(out);
        return true;
    }

    // Splits `@alias value name:value #id` in that order: alias, then the id off the end, then the
    // values in between. Nothing is added to data_.lines until the block and id checks have
    // passed.
    bool ParseCommand(size_t at) {
        const size_t aliasStart = at + 1;
        size_t aliasEnd = aliasStart;
        if (aliasEnd < line_.size() && IsIdentifierStart(line_[aliasEnd])) {
            while (aliasEnd < line_.size() && IsIdentifierChar(line_[aliasEnd])) ++aliasEnd;
        }
        if (aliasEnd == aliasStart) return Fail(aliasStart, "Missing command alias");
        if (aliasEnd < line_.size() && !IsSpace(line_[aliasEnd])) {
            return Fail(aliasEnd, "Invalid character in the command alias");
        }
        const std::string_view alias = line_.substr(aliasStart, aliasEnd - aliasStart);
        const BlockLine block = BlockLineOf(alias);

        size_t idOffset = NotFound;
        std::string_view id;
        // The id is cut off first, so that `end` stops the value parsing below from reading `#id`
        // as a nameless value.
        const size_t end = SplitLocalizationId(aliasEnd, TrimEnd(line_.size(), aliasEnd), id, idOffset);

        ScriptLine out;
        out.kind = ScriptLineKind::Command;
        out.number = number_;
        out.source = line_;
        out.alias = alias;
        parameters_.clear();
        size_t firstToken = NotFound;
        size_t firstNamed = NotFound;
        size_t cursor = SkipSpaces(aliasEnd, end);
        if (TakesExpression(alias)) {
            const size_t expressionStart = cursor;
            size_t expressionEnd = cursor;
            // Takes whole tokens until one starts a named parameter. For `@set hp=hp+1 time:2` the
            // expression runs from offset 5 to 12, `hp=hp+1`, and the loop below then reads
            // `time:2`. expressionEnd is set before the spaces are skipped, so the expression has
            // none at its end.
            while (cursor < end && !StartsNamedParameter(cursor, end)) {
                cursor = SkipExpressionToken(cursor, end);
                expressionEnd = cursor;
                cursor = SkipSpaces(cursor, end);
            }
            if (expressionEnd > expressionStart) {
                firstToken = expressionStart;
                out.nameless = ExpressionValue(line_.substr(expressionStart, expressionEnd - expressionStart));
            }
        }
        while ((cursor = SkipSpaces(cursor, end)) < end) {
            if (firstToken == NotFound) firstToken = cursor;
            if (StartsNamedParameter(cursor, end)) {
                // The name loop needs no check against `end`, because StartsNamedParameter has
                // already found a colon before it.
                const size_t nameStart = cursor;
                while (IsIdentifierChar(line_[cursor])) ++cursor;
                const std::string_view name = line_.substr(nameStart, cursor - nameStart);
                ++cursor;  // the colon
                if (firstNamed == NotFound) firstNamed = nameStart;
                // The value must touch the colon: `time: 2` is an error, not a parameter with the
                // value 2.
                if (cursor >= end || IsSpace(line_[cursor])) {
                    return Fail(cursor, fmt::format("Missing value for parameter '{}'", name));
                }
                for (const ScriptParameter& earlier : parameters_) {
                    if (earlier.name == name) return Fail(nameStart, fmt::format("Parameter '{}' is given twice", name));
                }
                ScriptArgument value;
                if (!ParseValue(cursor, end, value)) return false;
                parameters_.push_back({name, value});
            } else {
                // Allows one nameless value, and only ahead of the named ones: both `@cmd a b` and
                // `@cmd time:2 a` fail at their last value.
                if (out.nameless || !parameters_.empty()) {
                    return Fail(cursor, "A nameless value must come right after the command alias");
                }
                ScriptArgument value;
                if (!ParseValue(cursor, end, value)) return false;
                out.nameless = value;
            }
        }

        // Must come before anything is stored, since CommitBlockLine uses blocks_.back() without a
        // check of its own.
        if (!CheckBlockLine(block, alias, at, aliasEnd, firstToken, firstNamed, out.nameless.has_value())) return false;
        if (!CheckLocalizationId(id, idOffset)) return false;

        out.parameters = data_.Keep(std::span<const ScriptParameter>(parameters_));
        out.localizationId = id;
        const size_t index = data_.lines.size();
        data_.lines.push_back(out);
        // Only a line that was kept claims its id, so the id on a failed line stays free for a
        // later one.
        if (!id.empty()) localizationIds_.emplace(id, number_);
        CommitBlockLine(block, index, at);
        return true;
    }

    // Checks the shape of the line first and its place in a block second, and changes nothing but
    // the error list. `@if` skips the second part because it opens a block of its own and needs
    // none around it.
    bool CheckBlockLine(BlockLine block, std::string_view alias, size_t at, size_t aliasEnd, size_t firstToken,
                        size_t firstNamed, bool hasCondition) {
        switch (block) {
            case BlockLine::None: return true;
            case BlockLine::If:
            case BlockLine::ElseIf:
                if (!hasCondition) return Fail(aliasEnd, fmt::format("'@{}' needs a condition", alias));
                if (firstNamed != NotFound) return Fail(firstNamed, fmt::format("'@{}' takes no named parameters", alias));
                break;
            case BlockLine::Else:
            case BlockLine::EndIf:
                if (firstToken != NotFound) return Fail(firstToken, fmt::format("'@{}' takes no parameters", alias));
                break;
        }
        if (block == BlockLine::If) return true;
        if (blocks_.empty()) return Fail(at, fmt::format("'@{}' without '@if'", alias));
        if (blocks_.back().sawElse) {
            if (block == BlockLine::ElseIf) return Fail(at, "'@elseif' after '@else'");
            if (block == BlockLine::Else) return Fail(at, "Second '@else' in one '@if' block");
        }
        return true;
    }

    // Links the branches as they come. With `@if` at index 2, `@elseif` at 5, `@else` at 8 and
    // `@endif` at 11, the `next` values become 5, 8 and 11, and CloseBlock then sets `end` to 11
    // on all three branches.
    void CommitBlockLine(BlockLine block, size_t index, size_t at) {
        switch (block) {
            case BlockLine::None: return;
            case BlockLine::If: blocks_.push_back({index, index, false, number_, ColumnOf(line_, at)}); return;
            case BlockLine::ElseIf:
            case BlockLine::Else: {
                OpenBlock& open = blocks_.back();
                data_.lines[open.lastBranch].jump.next = index;
                open.lastBranch = index;
                open.sawElse = block == BlockLine::Else;
                return;
            }
            case BlockLine::EndIf:
                CloseBlock(blocks_.back(), index);
                blocks_.pop_back();
                return;
        }
    }

    // Links the last branch to the end and gives every branch of the block its end.
    void CloseBlock(const OpenBlock& open, size_t end) {
        data_.lines[open.lastBranch].jump.next = end;
        // Follows the `next` links set earlier, from the `@if` to the last branch. The test comes
        // after the assignment, so a block with no other branch still gets its end, and `next` of
        // the last branch is not followed out of the block.
        for (size_t branch = open.head;; branch = data_.lines[branch].jump.next) {
            data_.lines[branch].jump.end = end;
            if (branch == open.lastBranch) break;
        }
    }

    // Ends the blocks still open, innermost first, at one past the last stored line. Their lines
    // stay in the script, and the error names the `@if` rather than the end of the text.
    void CloseOpenBlocks() {
        while (!blocks_.empty()) {
            const OpenBlock& open = blocks_.back();
            CloseBlock(open, data_.lines.size());
            data_.errors.push_back({data_.name, open.number, open.column, "'@if' without '@endif'"});
            blocks_.pop_back();
        }
    }

    bool CheckLocalizationId(std::string_view id, size_t offset) {
        if (id.empty()) return true;
        if (const auto found = localizationIds_.find(id); found != localizationIds_.end()) {
            return Fail(offset, fmt::format("Localization id '{}' is already used on line {}", id, found->second));
        }
        return true;
    }

    // A trailing `#word` after a space is the line's localization id. Returns the end of what
    // comes before it.
    size_t SplitLocalizationId(size_t from, size_t end, std::string_view& id, size_t& offset) const {
        size_t wordStart = end;
        while (wordStart > from && IsIdentifierChar(line_[wordStart - 1])) --wordStart;
        // No word at the end of the line, or one that reaches back to `from`, leaves no room for a
        // `#`, so there is no id.
        if (wordStart == end || wordStart == from) return end;
        const size_t hash = wordStart - 1;
        // The space before `#` is required, so an escaped `Room \#5` has no id and prints `Room
        // #5`.
        if (line_[hash] != '#' || hash == 0 || !IsSpace(line_[hash - 1])) return end;
        id = line_.substr(wordStart, end - wordStart);
        offset = hash;
        return TrimEnd(hash, from);
    }

    // True for an identifier with a colon right after it. Needs `at` below `end`, because the
    // first character is read without a check. In `a ? b : c` the space before the colon keeps `b`
    // in the expression.
    bool StartsNamedParameter(size_t at, size_t end) const {
        if (!IsIdentifierStart(line_[at])) return false;
        while (at < end && IsIdentifierChar(line_[at])) ++at;
        return at < end && line_[at] == ':';
    }

    // Skips to the next space outside double quotes. As `"a b:c"` is passed over whole, the `b:`
    // in it is not taken for a named parameter.
    size_t SkipExpressionToken(size_t at, size_t end) const {
        while (at < end && !IsSpace(line_[at])) {
            if (line_[at] != '"') {
                ++at;
                continue;
            }
            for (++at; at < end && line_[at] != '"'; ++at) {
                if (line_[at] == '\\') ++at;
            }
            if (at < end) ++at;
        }
        // A backslash as the last character makes the quote loop step past `end`, so the result is
        // held to it.
        return std::min(at, end);
    }

    // Wraps the expression as one item with one part, without scanning it. Commas, pipes and
    // braces stay as written, so `max(1, 2)` does not become a list.
    ScriptArgument ExpressionValue(std::string_view expression) {
        const ScriptTextPart part{expression, false};
        ScriptArgumentItem item;
        item.raw = expression;
        item.parts = data_.Keep(std::span<const ScriptTextPart>(&part, 1));
        ScriptArgument value;
        value.raw = expression;
        value.items = data_.Keep(std::span<const ScriptArgumentItem>(&item, 1));
        return value;
    }

    // Reads items up to the first character that is not a separator. `10,,30` gives a List of
    // three items, the middle one without parts; `1|2|3` gives Keyframes.
    bool ParseValue(size_t& cursor, size_t end, ScriptArgument& out) {
        const size_t start = cursor;
        items_.clear();
        ScriptArgumentKind kind = ScriptArgumentKind::Single;
        while (true) {
            ScriptArgumentItem item;
            if (!ParseItem(cursor, end, item)) return false;
            items_.push_back(item);
            if (cursor >= end || (line_[cursor] != ',' && line_[cursor] != '|')) break;
            const auto separated = line_[cursor] == ',' ? ScriptArgumentKind::List : ScriptArgumentKind::Keyframes;
            // The first separator fixes the kind, and a different one later fails, so `1|2,3` is
            // reported at the comma.
            if (kind == ScriptArgumentKind::Single) {
                kind = separated;
            } else if (kind != separated) {
                return Fail(cursor, "A value cannot mix ',' and '|'");
            }
            ++cursor;
        }
        out.raw = line_.substr(start, cursor - start);
        out.kind = kind;
        out.hasExpression = std::any_of(items_.begin(), items_.end(), [](const auto& item) { return item.hasExpression; });
        out.items = data_.Keep(std::span<const ScriptArgumentItem>(items_));
        return true;
    }

    // Reads one item, quoted or bare, and leaves the cursor on the character after it. `raw` keeps
    // the quotes and escapes as written, while `parts` holds the resolved text.
    bool ParseItem(size_t& cursor, size_t end, ScriptArgumentItem& out) {
        const size_t start = cursor;
        parts_.clear();
        if (cursor < end && line_[cursor] == '"') {
            ++cursor;
            if (!ScanText(cursor, end, TextMode::Quoted)) return false;
            // ScanText also returns true when it runs out of text, so reaching `end` here means
            // the quote was not closed; the error points at the opening one.
            if (cursor >= end) return Fail(start, "Missing closing quote");
            ++cursor;
            // Only a space or a separator may follow, so `"a"b` is an error instead of two values.
            if (cursor < end && !IsSpace(line_[cursor]) && line_[cursor] != ',' && line_[cursor] != '|') {
                return Fail(cursor, "Unexpected character after the closing quote");
            }
            out.quoted = true;
        } else {
            if (!ScanText(cursor, end, TextMode::Bare)) return false;
            if (cursor < end && line_[cursor] == '"') return Fail(cursor, "Unexpected quote in a value");
        }
        out.raw = line_.substr(start, cursor - start);
        out.hasExpression = std::any_of(parts_.begin(), parts_.end(), [](const auto& part) { return part.isExpression; });
        out.parts = data_.Keep(std::span<const ScriptTextPart>(parts_));
        return true;
    }

    // Appends text parts to parts_ up to the end or the mode's stop character. Plain text that
    // had no escapes stays a view into the source.
    bool ScanText(size_t& cursor, size_t end, TextMode mode) {
        size_t runStart = cursor;
        bool escaped = false;
        // Ends the current stretch of plain text as one part, and adds nothing for an empty one,
        // so `{a}{b}` gives two parts and no empty text between them.
        const auto flush = [&](size_t runEnd) {
            if (escaped) {
                if (!decoded_.empty()) parts_.push_back({data_.Keep(decoded_), false});
            } else if (runEnd > runStart) {
                parts_.push_back({line_.substr(runStart, runEnd - runStart), false});
            }
            decoded_.clear();
            escaped = false;
        };
        while (cursor < end) {
            const char c = line_[cursor];
            if (mode == TextMode::Quoted && c == '"') break;
            if (mode == TextMode::Bare && (IsSpace(c) || c == ',' || c == '|' || c == '"')) break;
            if (c == '\\') {
                if (!escaped) {
                    // The first escape moves the stretch from a source view to decoded_, starting
                    // with what was already passed. For `a\|b` decoded_ goes from `a` to `a|` to
                    // `a|b`.
                    decoded_.assign(line_.substr(runStart, cursor - runStart));
                    escaped = true;
                }
                const char next = cursor + 1 < end ? line_[cursor + 1] : '\0';
                if (next == 'n') {
                    decoded_ += '\n';
                } else if (IsAsciiPunctuation(next)) {
                    decoded_ += next;
                } else {
                    return Fail(cursor, "Invalid escape sequence");
                }
                cursor += 2;
                continue;
            }
            if (c == '{') {
                // The text before the brace is stored first, which keeps the parts in reading
                // order.
                flush(cursor);
                size_t close = 0;
                if (!FindClosingBrace(cursor, end, close)) return false;
                // From here the cursor jumps over the whole expression, so quotes, commas and
                // spaces inside the braces do not end a quoted or bare value.
                const std::string_view expression = line_.substr(cursor + 1, close - cursor - 1);
                if (expression.find_first_not_of(" \t") == NotFound) return Fail(cursor, "Empty expression");
                parts_.push_back({expression, true});
                cursor = close + 1;
                runStart = cursor;
                continue;
            }
            if (escaped) decoded_ += c;
            ++cursor;
        }
        flush(cursor);
        return true;
    }

    // Braces nest, and quoted text inside an expression may hold braces of its own.
    bool FindClosingBrace(size_t open, size_t end, size_t& close) {
        // `open` is on the first brace, so depth is 1 after one step. In `{a{b}c}` the brace at
        // offset 4 brings it from 2 to 1 and the one at offset 6 to 0, which is the match.
        int depth = 0;
        for (size_t at = open; at < end; ++at) {
            const char c = line_[at];
            if (c == '"') {
                for (++at; at < end && line_[at] != '"'; ++at) {
                    if (line_[at] == '\\') ++at;
                }
                if (at >= end) break;
            } else if (c == '{') {
                ++depth;
            } else if (c == '}' && --depth == 0) {
                close = at;
                return true;
            }
        }
        return Fail(open, "Missing closing brace");
    }

    // Reads `Author: text` or plain text, with an optional id at the end.
    bool ParsePrint(size_t at) {
        std::string_view author;
        size_t textStart = at;
        if (IsIdentifierStart(line_[at])) {
            size_t nameEnd = at;
            while (nameEnd < line_.size() && IsIdentifierChar(line_[nameEnd])) ++nameEnd;
            // The colon counts only before a space or the end of the line, so `Hero: Hi` has an
            // author and `Note:this` is printed whole.
            if (nameEnd < line_.size() && line_[nameEnd] == ':' &&
                (nameEnd + 1 == line_.size() || IsSpace(line_[nameEnd + 1]))) {
                author = line_.substr(at, nameEnd - at);
                textStart = SkipSpaces(nameEnd + 1, line_.size());
            }
        }
        std::string_view id;
        size_t idOffset = NotFound;
        const size_t end = SplitLocalizationId(textStart, TrimEnd(line_.size(), textStart), id, idOffset);
        parts_.clear();
        size_t cursor = textStart;
        if (!ScanText(cursor, end, TextMode::Print)) return false;
        // Reached by a line such as `Hero:` or `Hero: #id1`, where nothing is left to print.
        if (parts_.empty()) return Fail(textStart, "Missing text");
        if (!CheckLocalizationId(id, idOffset)) return false;

        ScriptLine out;
        out.kind = ScriptLineKind::Print;
        out.number = number_;
        out.source = line_;
        out.author = author;
        out.text = data_.Keep(std::span<const ScriptTextPart>(parts_));
        out.localizationId = id;
        data_.lines.push_back(out);
        if (!id.empty()) localizationIds_.emplace(id, number_);
        return true;
    }

    ScriptData& data_;
    std::string_view line_;
    int number_ = 0;
    std::vector<ScriptTextPart> parts_;
    std::vector<ScriptArgumentItem> items_;
    std::vector<ScriptParameter> parameters_;
    std::string decoded_;
    std::vector<OpenBlock> blocks_;
    // The keys are views into data_.source, like line_, so the source must not change while the
    // parser runs.
    std::unordered_map<std::string_view, int> localizationIds_;
};

}  // namespace

Script ScriptParser::Parse(std::string name, std::string source) {
    auto data = std::make_shared<ScriptData>(std::move(name), std::move(source));
    // The source is moved into the ScriptData before parsing starts, because the views made by the
    // parser point into the text held there.
    Parser(*data).Run();
    return Script(std::move(data));
}

}  // namespace orvane
