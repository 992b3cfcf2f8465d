#pragma once
// The one drawing path of the front end: shapes, sprites, placeholders and text in reference
// units (1080 x 1920, y down), fitted into whatever the renderer draws on (a window or a picture),
// centred with bars where the aspect differs. The window and `--render` both draw through it.
#include <SDL.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/desktop/Layout.h"
#include "app/desktop/SpriteCache.h"
#include "app/desktop/TextDrawer.h"
#include "platform/ui/Color.h"

namespace orvane {

struct TextStyle {
    float fontSize = 36;  // reference pixels
    Color color = Color::White();
    bool bold = false;
    TextAlign align = TextAlign::Left;
    TextVAlign valign = TextVAlign::Top;
    size_t reveal = std::numeric_limits<size_t>::max();
};

class Painter {
public:
    explicit Painter(SDL_Renderer* renderer);

    SDL_Renderer* Renderer() const { return renderer_; }
    // Fits the reference into an output of this many pixels; call at the start of each frame.
    void BeginFrame(int outputWidth, int outputHeight, Color clear);

    float Scale() const { return scale_; }
    // Output pixels to reference units and back.
    Vector2 ToReference(float x, float y) const { return {(x - offsetX_) / scale_, (y - offsetY_) / scale_}; }
    SDL_FRect ToOutput(const Box& box) const;

    void Fill(const Box& box, Color color, float radius = 0, float alpha = 1);
    void Outline(const Box& box, Color color, float radius, float thickness, float alpha = 1);
    // Darkens everything drawn so far, the bars included.
    void Dim(float amount);
    // False when the sprite is missing; nothing is drawn then.
    bool Sprite(std::string_view path, const Box& box, Color tint = Color::White(), float alpha = 1, float fill = 1);
    // The sprite scaled to cover the box, centred, cut at the box's edges.
    bool SpriteCover(std::string_view path, const Box& box, Color tint, float alpha);
    // A sprite without see-through pixels (no alpha channel).
    bool IsOpaqueSprite(std::string_view path);
    // The size of a sprite in its own pixels; {0, 0} when it is missing.
    Vector2 SpriteSize(std::string_view path);
    // What stands in for missing art: a rounded rectangle with its name on it.
    void Placeholder(const Box& box, std::string_view label, Color color, float alpha = 1);
    void Text(std::string_view text, const Box& box, const TextStyle& style, float alpha = 1);
    float TextHeight(std::string_view text, float width, const TextStyle& style);

    // Nested clips; each is cut to the one around it.
    void PushClip(const Box& box);
    void PopClip();

private:
    void Apply(Color color, float alpha);
    TextBlock Block(const Box& box, const TextStyle& style, float alpha) const;

    SDL_Renderer* renderer_;
    // Drawn textures live in these; they go before the renderer does.
    SpriteCache sprites_;
    TextDrawer text_;
    int width_ = 0;
    int height_ = 0;
    float scale_ = 1;
    float offsetX_ = 0;
    float offsetY_ = 0;
    std::vector<SDL_Rect> clips_;
    std::vector<SDL_FRect> rects_;
};

}  // namespace orvane
