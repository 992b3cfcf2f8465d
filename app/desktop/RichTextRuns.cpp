/*
 * Reads label text from left to right and cuts it into runs, keeping a stack of styles whose top
 * applies to the next character. An opening style tag pushes a changed copy of the top and a
 * closing one pops it. Text that is not accepted as a tag is kept as it stands. Each ParseRichText
 * call uses a new Parser, so no style carries over between labels.
 */
#include "app/desktop/RichTextRuns.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>

#include "platform/engine/AsciiText.h"
#include "platform/engine/Utf8.h"

namespace orvane {

namespace {

// Trims outer spaces, then takes off one pair of matching quotes. Quotes that differ or stand
// alone stay.
std::string_view Unquote(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front()) {
        text = text.substr(1, text.size() - 2);
    }
    return text;
}

std::optional<Color> NamedOrHex(std::string_view value) {
    static const std::map<std::string, Color> names = {
        {"white", Color::White()},      {"black", Color::Black()},      {"red", {1, 0, 0, 1}},
        {"green", {0, 1, 0, 1}},        {"blue", {0, 0, 1, 1}},         {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.5f, 0, 1}},    {"purple", {0.63f, 0.13f, 0.94f, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}},
    };
    if (auto it = names.find(ToLowerAscii(value)); it != names.end()) return it->second;
    return Color::FromHex(value);
}

struct Style {
    bool bold;
    bool italic;
    std::optional<Color> color;
    float size;
};

class Parser {
public:
    // The first style is the label's own and stays at the bottom of the stack, so styles_.back()
    // is valid throughout.
    Parser(float baseSize, bool bold) : base_(baseSize) { styles_.push_back({bold, false, std::nullopt, baseSize}); }

    std::vector<TextRun> Parse(std::string_view text) {
        size_t i = 0;
        while (i < text.size()) {
            if (text[i] == '<') {
                auto close = text.find('>', i + 1);
                auto nextOpen = text.find('<', i + 1);
                // A tag must close before another '<' begins. In "a < b <b>c" the first '<' is
                // therefore text and "<b>" is still read as a tag.
                if (close != std::string_view::npos && (nextOpen == std::string_view::npos || nextOpen > close) &&
                    Tag(text.substr(i + 1, close - i - 1))) {
                    i = close + 1;
                    continue;
                }
            }
            // Goes on one byte at a time; the bytes of a longer UTF-8 character share a style, so
            // Append joins them in the same run.
            Append(std::string_view(&text[i], 1));
            ++i;
        }
        return std::move(runs_);
    }

private:
    void Append(std::string_view text) {
        const Style& style = styles_.back();
        // Text joins the last run unless that run is a sprite or differs in style, so tags that
        // change nothing do not split a run.
        if (runs_.empty() || !runs_.back().sprite.empty() || runs_.back().bold != style.bold ||
            runs_.back().italic != style.italic || runs_.back().color != style.color || runs_.back().size != style.size) {
            runs_.push_back({{}, {}, style.bold, style.italic, style.color, style.size});
        }
        runs_.back().text += text;
    }

    void Push(Style style) { styles_.push_back(style); }
    void Pop() {
        // Surplus closing tags are swallowed without removing the base style.
        if (styles_.size() > 1) styles_.pop_back();
    }

    // True means the tag is used up and leaves the text; false makes Parse keep its '<' as a plain
    // character.
    bool Tag(std::string_view body) {
        bool closing = !body.empty() && body.front() == '/';
        if (closing) body.remove_prefix(1);
        size_t nameEnd = 0;
        while (nameEnd < body.size() && std::isalpha(static_cast<unsigned char>(body[nameEnd]))) ++nameEnd;
        if (nameEnd == 0) return false;
        std::string name = ToLowerAscii(body.substr(0, nameEnd));
        std::string_view rest = body.substr(nameEnd);
        // The name must end at '=', a space or the end of the tag, so "<b2>" stays text.
        if (!rest.empty() && rest.front() != '=' && rest.front() != ' ') return false;
        // Looking for '=' anywhere after the name lets <sprite=3> and <sprite name="x"> share one
        // path.
        auto equals = rest.find('=');
        std::string_view value = equals == std::string_view::npos ? std::string_view{} : Unquote(rest.substr(equals + 1));

        Style style = styles_.back();
        if (name == "br") {
            if (closing) return false;
            Append("\n");
        } else if (name == "sprite") {
            if (closing) return false;
            // A sprite without a value is named "?", which RevealLength counts as the bare
            // "[sprite]".
            TextRun run{{}, value.empty() ? "?" : std::string(value), style.bold, style.italic, style.color, style.size};
            runs_.push_back(std::move(run));
        } else if (name == "b" || name == "i") {
            // Closing tags pop the innermost style without comparing names, so tags are expected
            // to nest.
            if (closing) return Pop(), true;
            (name == "b" ? style.bold : style.italic) = true;
            Push(style);
        } else if (name == "color") {
            if (closing) return Pop(), true;
            // With no colour here, the drawer falls back to the block's colour.
            style.color = NamedOrHex(value);
            Push(style);
        } else if (name == "size") {
            if (closing) return Pop(), true;
            std::string_view number = value;
            bool percent = !number.empty() && number.back() == '%';
            if (percent) number.remove_suffix(1);
            float parsed = 0;
            auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), parsed);
            if (error == std::errc() && end == number.data() + number.size() && parsed > 0) {
                // A percentage is of the label's size, not of the enclosing tag's: with a base of
                // 36, 50% gives 18 even inside <size=60>.
                style.size = percent ? base_ * parsed / 100 : parsed;
            }
            // Pushed even when the number is unreadable, so the closing tag has its own entry to
            // pop.
            Push(style);
        } else {
            static const char* kIgnored[] = {"u", "s", "alpha", "font", "mark", "link", "align", "nobr"};
            // These names are dropped, opening or closing; an unknown name returns false and stays
            // visible.
            return std::find(std::begin(kIgnored), std::end(kIgnored), name) != std::end(kIgnored);
        }
        return true;
    }

    float base_;
    std::vector<Style> styles_;
    std::vector<TextRun> runs_;
};

}  // namespace

size_t TextRun::RevealLength() const {
    // A sprite named "12" counts 11 characters, the length of "[sprite=12]".
    if (!sprite.empty()) return sprite == "?" ? 8 : sprite.size() + 9;  // "[sprite]" / "[sprite=N]"
    return Utf8::CodePointCount(text);
}

std::vector<TextRun> ParseRichText(std::string_view text, float baseSize, bool bold) {
    return Parser(baseSize, bold).Parse(text);
}

}  // namespace orvane
