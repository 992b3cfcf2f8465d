/*
 * Lays out rich text in lines and draws it as one texture per word, cut to the part revealed so
 * far. LayOut places the pieces of the whole text relative to the box, Measure takes only the
 * height from it, and Draw adds alignment, colour and reveal. Layouts, fonts and textures are
 * cached separately, so a text being revealed keeps its layout from frame to frame. The font key
 * stored in each piece links the layout to the fonts that Picture renders with.
 */
#include "app/desktop/TextDrawer.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/engine/Log.h"
#include "platform/engine/Utf8.h"

namespace orvane {

namespace {

// The index is the style number from Font: 1 for bold plus 2 for italic.
constexpr const char* kFaces[4] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf",
                                   "DejaVuSans-BoldOblique.ttf"};
// Caches are dropped whole when they grow past this; a screen uses far fewer.
constexpr size_t kMaxCached = 4096;

// Clamps before scaling, so a channel above 1 gives 255 instead of wrapping; 0.5 gives 128.
Uint8 Byte(float channel) { return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255)); }

// Words, the spaces between them and new lines, each its own token.
std::vector<std::string_view> Tokens(std::string_view text) {
    // "a  b\nc" gives "a", the two spaces, "b", the new line and "c". Tokens point into the text
    // passed in, which must outlive them.
    std::vector<std::string_view> tokens;
    size_t i = 0;
    while (i < text.size()) {
        size_t j = i;
        if (text[i] == '\n') j = i + 1;
        else if (text[i] == ' ') while (j < text.size() && text[j] == ' ') ++j;
        else while (j < text.size() && text[j] != ' ' && text[j] != '\n') ++j;
        tokens.push_back(text.substr(i, j - i));
        i = j;
    }
    return tokens;
}

}  // namespace

TextDrawer::TextDrawer(SDL_Renderer* renderer) : renderer_(renderer) {
    // Only the regular face is checked, as the other styles can fall back to it; without it
    // Measure returns 0 and Draw does nothing.
    hasFonts_ = std::filesystem::exists(std::string(kFontFolder) + kFaces[0]);
    if (!hasFonts_) Log::Warning(std::string("No font at ") + kFontFolder + kFaces[0] + "; text is not drawn");
}

TextDrawer::~TextDrawer() {
    pictures_.clear();
    for (auto& [key, font] : fonts_) {
        // A null entry is a font that could not be opened.
        if (font) TTF_CloseFont(font);
    }
}

TTF_Font* TextDrawer::Font(bool bold, bool italic, int size, int& key) {
    size = std::clamp(size, 4, 400);
    int style = (bold ? 1 : 0) + (italic ? 2 : 0);
    // The style takes the low two bits, so each pair of size and style has its own key: size 36 in
    // bold italic gives 36 * 4 + 3 = 147.
    key = size * 4 + style;
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont((std::string(kFontFolder) + kFaces[style]).c_str(), size);
    // A missing bold or italic face is replaced by the regular one at the same size.
    if (!font && style != 0) font = TTF_OpenFont((std::string(kFontFolder) + kFaces[0]).c_str(), size);
    if (!font && !warned_) {
        warned_ = true;
        Log::Warning(std::string("A font could not be opened: ") + TTF_GetError());
    }
    // A failure is stored as well, so the file is not tried again for each word.
    fonts_[key] = font;
    return font;
}

const TextDrawer::Laid& TextDrawer::LayOut(std::string_view text, const TextBlock& block) {
    // The key holds what the layout depends on: text, sizes, width and boldness. Colour, alpha,
    // alignment and reveal are left out because Draw applies them later; a change to LayOut that
    // reads another field of the block must add it here.
    std::string cacheKey = std::string(text) + '\x1f' + std::to_string(std::lround(block.pixelSize * 8)) + '\x1f' +
                           std::to_string(std::lround(block.sizeScale * 1000)) + '\x1f' +
                           std::to_string(std::lround(block.box.w)) + (block.bold ? "b" : "");
    if (auto it = layouts_.find(cacheKey); it != layouts_.end()) return it->second;
    // Clearing ends the life of layouts returned earlier, so a returned reference should be used
    // before the next call.
    if (layouts_.size() > kMaxCached) layouts_.clear();

    Laid laid;
    float maxWidth = block.box.w;
    float x = 0;
    size_t line = 0;
    size_t reveal = 0;
    auto newLine = [&] {
        laid.lineWidths.resize(line + 1);
        laid.lineWidths[line] = x;
        ++line;
        x = 0;
    };
    float scale = block.sizeScale > 0 ? block.sizeScale : 1;
    // Tag sizes are in reference pixels, so the text is parsed at the unscaled size and each run
    // is scaled afterwards. With pixelSize 18 and sizeScale 0.5 the base is 36: plain text comes
    // back to 18, and <size=40> becomes 20.
    auto runs = ParseRichText(text, block.pixelSize / scale, block.bold);
    for (const auto& run : runs) {
        float size = run.size * scale;
        int key = 0;
        TTF_Font* font = Font(run.bold, run.italic, static_cast<int>(std::lround(size)), key);
        if (!font) continue;
        float ascent = static_cast<float>(TTF_FontAscent(font));
        float height = static_cast<float>(TTF_FontLineSkip(font));
        if (!run.sprite.empty()) {
            float side = height * 0.9f;
            // The check on x keeps an icon wider than the box from leaving an empty line before
            // it.
            if (x > 0 && x + side > maxWidth) newLine();
            laid.pieces.push_back({{}, run.sprite, key, run.color, x, side, side, ascent, line, reveal, run.RevealLength()});
            x += side;
            reveal += run.RevealLength();
            continue;
        }
        for (auto token : Tokens(run.text)) {
            size_t length = Utf8::CodePointCount(token);
            if (token == "\n") {
                newLine();
                // A new line makes no piece but still counts as one revealed character.
                reveal += 1;
                continue;
            }
            int w = 0, h = 0;
            TTF_SizeUTF8(font, std::string(token).c_str(), &w, &h);
            bool space = token.front() == ' ';
            // Only words wrap. One wider than the box starts its own line and runs past the edge
            // uncut.
            if (!space && x > 0 && x + static_cast<float>(w) > maxWidth) newLine();
            // Also true after an explicit new line; spaces at the start of the first line are
            // kept.
            if (space && x == 0 && line > 0) {
                reveal += length;  // a wrapped line does not start with the space it broke at
                continue;
            }
            laid.pieces.push_back({std::string(token), {}, key, run.color, x, static_cast<float>(w), height, ascent, line,
                                   reveal, length});
            x += static_cast<float>(w);
            reveal += length;
        }
    }
    // The last line has no new line after it, so its width is recorded here.
    laid.lineWidths.resize(line + 1);
    laid.lineWidths[line] = x;
    laid.lineHeights.assign(line + 1, 0);
    laid.lineAscents.assign(line + 1, 0);
    // The tallest piece sets a line's height, and the largest ascent sets the baseline its pieces
    // share.
    for (const auto& piece : laid.pieces) {
        laid.lineHeights[piece.line] = std::max(laid.lineHeights[piece.line], piece.h);
        laid.lineAscents[piece.line] = std::max(laid.lineAscents[piece.line], piece.ascent);
    }
    int key = 0;
    if (TTF_Font* font = Font(block.bold, false, static_cast<int>(std::lround(block.pixelSize)), key)) {
        for (auto& height : laid.lineHeights) {
            // A line without pieces, such as the middle one in "a\n\nb", takes the height of the
            // label's base font.
            if (height == 0) height = static_cast<float>(TTF_FontLineSkip(font));
        }
    }
    for (float height : laid.lineHeights) laid.height += height;
    return layouts_.emplace(std::move(cacheKey), std::move(laid)).first->second;
}

SDL_Texture* TextDrawer::Picture(const std::string& text, int font, int& w, int& h) {
    std::string key = std::to_string(font) + '\x1f' + text;
    auto it = pictures_.find(key);
    if (it == pictures_.end()) {
        if (pictures_.size() > kMaxCached) pictures_.clear();
        PictureEntry entry;
        // LayOut has already opened this font under the same key; an unknown key or a null font
        // gives no picture.
        TTF_Font* ttf = fonts_.count(font) ? fonts_[font] : nullptr;
        if (ttf) {
            // Rendered in white because the colour set in Draw multiplies the pixels, so one
            // texture serves every colour.
            SurfacePtr surface(TTF_RenderUTF8_Blended(ttf, text.c_str(), SDL_Color{255, 255, 255, 255}));
            if (surface) {
                entry.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
                entry.w = surface->w;
                entry.h = surface->h;
            }
        }
        // Stored even without a texture, so text that fails to render is not tried again.
        it = pictures_.emplace(std::move(key), std::move(entry)).first;
    }
    w = it->second.w;
    h = it->second.h;
    return it->second.texture.get();
}

float TextDrawer::Measure(std::string_view text, const TextBlock& block) {
    if (!hasFonts_ || text.empty()) return 0;
    return LayOut(text, block).height;
}

void TextDrawer::Draw(std::string_view text, const TextBlock& block) {
    if (!hasFonts_ || text.empty() || block.alpha <= 0 || block.reveal == 0) return;
    const Laid& laid = LayOut(text, block);
    float top = block.box.y;
    // Text 60 high in a box 100 high starts 20 down; text taller than the box sticks out equally
    // above and below.
    if (block.valign == TextVAlign::Middle) top += (block.box.h - laid.height) / 2;
    else if (block.valign == TextVAlign::Bottom) top += block.box.h - laid.height;
    std::vector<float> lineTops(laid.lineHeights.size(), top);
    for (size_t i = 1; i < lineTops.size(); ++i) lineTops[i] = lineTops[i - 1] + laid.lineHeights[i - 1];

    for (const auto& piece : laid.pieces) {
        // Pieces are stored in reveal order, so the first one not yet reached ends the drawing.
        if (piece.revealStart >= block.reveal) break;
        float lineLeft = block.box.x;
        float spare = block.box.w - laid.lineWidths[piece.line];
        if (block.align == TextAlign::Center) lineLeft += spare / 2;
        else if (block.align == TextAlign::Right) lineLeft += spare;
        // Drops smaller text onto the line's baseline: with a line ascent of 30 and a piece ascent
        // of 20, the piece starts 10 lower.
        float y = lineTops[piece.line] + laid.lineAscents[piece.line] - piece.ascent;
        if (!piece.icon.empty()) {
            if (icons_) icons_(piece.icon, SDL_FRect{lineLeft + piece.x, y + piece.h * 0.05f, piece.w, piece.h}, block.alpha);
            continue;
        }
        std::string shown = piece.text;
        // With reveal 7, a word starting at 5 with length 4 shows its first 2 characters. Its
        // place comes from the full text, so words do not jump between lines while they appear.
        if (block.reveal - piece.revealStart < piece.revealLength) {
            shown = Utf8::CutToCodePoints(piece.text, block.reveal - piece.revealStart);
        }
        int w = 0, h = 0;
        SDL_Texture* picture = Picture(shown, piece.font, w, h);
        if (!picture) continue;
        Color color = piece.color.value_or(block.color);
        // Set before each copy, because the cached texture may have last been drawn in another
        // colour or alpha.
        SDL_SetTextureColorMod(picture, Byte(color.r), Byte(color.g), Byte(color.b));
        SDL_SetTextureAlphaMod(picture, Byte(color.a * block.alpha));
        SDL_FRect where{lineLeft + piece.x, y, static_cast<float>(w), static_cast<float>(h)};
        SDL_RenderCopyF(renderer_, picture, nullptr, &where);
    }
}

}  // namespace orvane
