/*
 * Turns an expression's text into a list of tokens in one pass from left to right. Run skips white
 * space and calls Next, which picks a reader by the first character: number, word, quoted text or
 * operator. The readers share a byte position and a character column, and both move only through
 * Advance, so the column in a token or an error matches the text. The first bad character or
 * literal throws and ends the scan.
 */
#include "platform/vn/ExpressionLexer.h"

#include <charconv>
#include <limits>

#include "platform/engine/AsciiText.h"

namespace orvane {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsIdentifierStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool IsIdentifierPart(char c) { return IsIdentifierStart(c) || IsDigit(c); }
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
// UTF-8 continuation bytes have the form 10xxxxxx. In "é" (C3 A9), C3 masks to C0 and starts the
// character, while A9 masks to 80 and continues it.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

struct Operator {
    std::string_view spelling;
    ExpressionTokenKind kind;
};

// Longer spellings first so "<=" is not read as "<" then "=".
constexpr Operator kOperators[] = {
    {"&&", ExpressionTokenKind::And},          {"||", ExpressionTokenKind::Or},
    {"==", ExpressionTokenKind::Equal},        {"!=", ExpressionTokenKind::NotEqual},
    {"<=", ExpressionTokenKind::LessEqual},    {">=", ExpressionTokenKind::GreaterEqual},
    {"+=", ExpressionTokenKind::PlusAssign},   {"-=", ExpressionTokenKind::MinusAssign},
    {"++", ExpressionTokenKind::Increment},    {"--", ExpressionTokenKind::Decrement},
    {"(", ExpressionTokenKind::LeftParen},     {")", ExpressionTokenKind::RightParen},
    {",", ExpressionTokenKind::Comma},         {";", ExpressionTokenKind::Semicolon},
    {"!", ExpressionTokenKind::Not},           {"=", ExpressionTokenKind::Assign},
    {"<", ExpressionTokenKind::Less},          {">", ExpressionTokenKind::Greater},
    {"+", ExpressionTokenKind::Plus},          {"-", ExpressionTokenKind::Minus},
    {"*", ExpressionTokenKind::Star},          {"/", ExpressionTokenKind::Slash},
};

// Holds a view and a reference, so the text and location must outlive it. One instance scans one
// text once.
class Lexer {
public:
    Lexer(std::string_view text, const ExpressionLocation& where) : text_(text), where_(where) {}

    std::vector<ExpressionToken> Run() {
        std::vector<ExpressionToken> tokens;
        while (true) {
            while (position_ < text_.size() && IsSpace(text_[position_])) Advance(1);
            if (position_ >= text_.size()) break;
            tokens.push_back(Next());
        }
        ExpressionToken end;
        // End sits just past the last character, trailing spaces included: for "a+" it is at
        // column 3.
        end.column = column_;
        tokens.push_back(std::move(end));
        return tokens;
    }

private:
    // Requires a position inside the text that is not on white space; Run ensures both.
    ExpressionToken Next() {
        char c = text_[position_];
        if (IsDigit(c)) return Number();
        if (IsIdentifierStart(c)) return Word();
        if (c == '"') return Text();
        for (const Operator& op : kOperators) {
            // substr is cut short at the end of the text, so a lone final "&" does not match "&&"
            // and falls through to the error below.
            if (text_.substr(position_, op.spelling.size()) == op.spelling) {
                ExpressionToken token = Start(op.kind);
                Advance(op.spelling.size());
                token.spelling = std::string(op.spelling);
                return token;
            }
        }
        throw Error("unexpected character '" + std::string(CharacterAt(position_)) + "'", column_);
    }

    // Reads digits with an optional fraction. A sign is never part of the number: "-5" becomes
    // Minus and Int 5.
    ExpressionToken Number() {
        ExpressionToken token = Start(ExpressionTokenKind::Int);
        size_t start = position_;
        while (position_ < text_.size() && IsDigit(text_[position_])) Advance(1);
        if (position_ < text_.size() && text_[position_] == '.') {
            Advance(1);
            // A fraction needs at least one digit, so "1." fails at column 3, just after the
            // point.
            if (position_ >= text_.size() || !IsDigit(text_[position_])) {
                throw Error("expected a digit after '.'", column_);
            }
            while (position_ < text_.size() && IsDigit(text_[position_])) Advance(1);
            token.kind = ExpressionTokenKind::Float;
        }
        // Letters or points stuck to a number make it invalid as a whole. Without this, "12ab"
        // would split into 12 and ab; "1.2.3" is refused here too.
        if (position_ < text_.size() && (IsIdentifierPart(text_[position_]) || text_[position_] == '.')) {
            while (position_ < text_.size() &&
                   (IsIdentifierPart(text_[position_]) || text_[position_] == '.')) {
                Advance(1);
            }
            throw Error("invalid number '" + std::string(text_.substr(start, position_ - start)) + "'",
                        token.column);
        }
        token.spelling = std::string(text_.substr(start, position_ - start));
        const char* first = token.spelling.data();
        const char* last = first + token.spelling.size();
        if (token.kind == ExpressionTokenKind::Float) {
            std::from_chars(first, last, token.number);
            return token;
        }
        // One past the int range is kept so the parser can take "-2147483648".
        constexpr std::int64_t limit = std::int64_t{std::numeric_limits<int>::max()} + 1;
        auto [ptr, error] = std::from_chars(first, last, token.integer);
        // from_chars reports only values beyond 64 bits, so the limit is also tested: 2147483648
        // passes and 2147483649 fails.
        if (error != std::errc() || token.integer > limit) {
            throw Error("integer " + token.spelling + " is out of range", token.column);
        }
        return token;
    }

    ExpressionToken Word() {
        ExpressionToken token = Start(ExpressionTokenKind::Identifier);
        size_t start = position_;
        while (position_ < text_.size() && IsIdentifierPart(text_[position_])) Advance(1);
        token.spelling = std::string(text_.substr(start, position_ - start));
        // The whole word is compared, so "TRUE" is a literal but "trueish" stays an identifier.
        // The spelling is kept as written.
        if (EqualsIgnoringAsciiCase(token.spelling, "true")) token.kind = ExpressionTokenKind::True;
        if (EqualsIgnoringAsciiCase(token.spelling, "false")) token.kind = ExpressionTokenKind::False;
        return token;
    }

    // Fills `text` with the resolved value and `spelling` with the source, quotes included. A
    // missing closing quote is reported at the opening one.
    ExpressionToken Text() {
        ExpressionToken token = Start(ExpressionTokenKind::Text);
        size_t start = position_;
        Advance(1);
        while (true) {
            if (position_ >= text_.size()) throw Error("unterminated text", token.column);
            char c = text_[position_];
            if (c == '"') {
                Advance(1);
                break;
            }
            if (c != '\\') {
                // Copying byte by byte keeps UTF-8 intact, because no byte of a multi-byte
                // character equals a quote or a backslash.
                token.text += c;
                Advance(1);
                continue;
            }
            // Taken before the backslash is passed, so an unknown escape is reported at the
            // backslash rather than at the letter after it.
            int escapeColumn = column_;
            Advance(1);
            if (position_ >= text_.size()) throw Error("unterminated text", token.column);
            switch (text_[position_]) {
                case '"': token.text += '"'; break;
                case '\\': token.text += '\\'; break;
                case 'n': token.text += '\n'; break;
                case 't': token.text += '\t'; break;
                default:
                    throw Error("unknown escape '\\" + std::string(CharacterAt(position_)) + "'",
                                escapeColumn);
            }
            Advance(1);
        }
        token.spelling = std::string(text_.substr(start, position_ - start));
        return token;
    }

    // Must be called before advancing, since it records the current column as the token's start.
    ExpressionToken Start(ExpressionTokenKind kind) const {
        ExpressionToken token;
        token.kind = kind;
        token.column = column_;
        return token;
    }

    // The whole UTF-8 sequence at `at`, for messages.
    std::string_view CharacterAt(size_t at) const {
        size_t end = at + 1;
        while (end < text_.size() && IsContinuationByte(text_[end])) ++end;
        return text_.substr(at, end - at);
    }

    // Columns count characters, so UTF-8 continuation bytes do not move them.
    void Advance(size_t bytes) {
        for (size_t i = 0; i < bytes && position_ < text_.size(); ++i, ++position_) {
            // In `"é"+` the plus is the fifth byte but gets column 4.
            if (!IsContinuationByte(text_[position_])) ++column_;
        }
    }

    ExpressionError Error(std::string message, int column) const {
        return ExpressionError(std::move(message), where_, column);
    }

    std::string_view text_;
    const ExpressionLocation& where_;
    size_t position_ = 0;
    int column_ = 1;
};

}  // namespace

std::string ExpressionToken::Describe() const {
    // End has an empty spelling, which would otherwise show as two bare quotes.
    if (kind == ExpressionTokenKind::End) return "the end";
    return "'" + spelling + "'";
}

std::vector<ExpressionToken> ExpressionLexer::Tokenize(std::string_view text,
                                                       const ExpressionLocation& where) {
    // The tokens own their strings, so they stay valid after the lexer and the text are gone.
    return Lexer(text, where).Run();
}

}  // namespace orvane
