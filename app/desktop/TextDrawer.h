#pragma once
// Draws rich text with the DejaVu fonts: runs laid out in words, wrapped to a box, aligned, and
// cut after a number of revealed characters (a printer's reveal). Laid-out texts and the word
// pictures are cached, so a frame of unchanged labels only copies textures.
#include <functional>
#include <limits>
#include <list>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "app/desktop/RichTextRuns.h"
#include "app/desktop/SdlLibraries.h"
#include "app/desktop/View.h"

typedef struct _TTF_Font TTF_Font;

namespace orvane {

struct TextBlock {
    SDL_FRect box{};
    float pixelSize = 36;  // the label's size on the output
    float sizeScale = 1;   // output pixels per reference pixel, for <size=N>
    Color color = Color::White();
    bool bold = false;
    TextAlign align = TextAlign::Left;
    TextVAlign valign = TextVAlign::Top;
    float alpha = 1;
    size_t reveal = std::numeric_limits<size_t>::max();
};

class TextDrawer {
public:
    using IconDrawer = std::function<void(const std::string& name, SDL_FRect where, float alpha)>;

    // The folder of the DejaVu fonts on Debian.
    static constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu/";

    explicit TextDrawer(SDL_Renderer* renderer);
    ~TextDrawer();
    TextDrawer(const TextDrawer&) = delete;
    TextDrawer& operator=(const TextDrawer&) = delete;

    bool HasFonts() const { return hasFonts_; }
    void SetIconDrawer(IconDrawer drawer) { icons_ = std::move(drawer); }

    // The height the text needs at `block`'s width.
    float Measure(std::string_view text, const TextBlock& block);
    void Draw(std::string_view text, const TextBlock& block);

private:
    struct Piece {
        std::string text;  // empty for an icon
        std::string icon;
        int font = 0;      // key into fonts_
        std::optional<Color> color;
        float x = 0;
        float w = 0;
        float h = 0;
        float ascent = 0;
        size_t line = 0;
        size_t revealStart = 0;
        size_t revealLength = 0;
    };
    struct Laid {
        std::vector<Piece> pieces;
        std::vector<float> lineWidths;
        std::vector<float> lineHeights;
        std::vector<float> lineAscents;
        float height = 0;
    };

    TTF_Font* Font(bool bold, bool italic, int size, int& key);
    const Laid& LayOut(std::string_view text, const TextBlock& block);
    SDL_Texture* Picture(const std::string& text, int font, int& w, int& h);

    SDL_Renderer* renderer_;
    bool hasFonts_ = false;
    bool warned_ = false;
    std::map<int, TTF_Font*> fonts_;  // key: size * 4 + style
    std::unordered_map<std::string, Laid> layouts_;
    struct PictureEntry {
        TexturePtr texture;
        int w = 0;
        int h = 0;
    };
    std::unordered_map<std::string, PictureEntry> pictures_;
    IconDrawer icons_;
};

}  // namespace orvane
