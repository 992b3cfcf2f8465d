/*
 * Turns boxes in reference units into output pixels and draws them through SDL. BeginFrame has to
 * come first in a frame, as it sets the scale, the offsets and the bottom clip that later calls
 * build on. Fills, sprites and text all pass through ToOutput, and clips nest on a stack whose
 * last entry is the one SDL holds. Between calls the renderer rests in blend mode, which
 * see-through fills and Dim rely on.
 */
#include "app/desktop/Painter.h"

#include <algorithm>
#include <cmath>

namespace orvane {

namespace {

// Clamped before the cast, so a channel above 1 cannot wrap round to a dark value; 0.5 becomes
// 128.
Uint8 Byte(float channel) { return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255)); }

// Alpha is left alone. With factor 1.6 a channel of 0.5 becomes 0.8, and one of 0.7 stops at 1.
Color Shade(Color color, float factor) {
    return {std::clamp(color.r * factor, 0.0f, 1.0f), std::clamp(color.g * factor, 0.0f, 1.0f),
            std::clamp(color.b * factor, 0.0f, 1.0f), color.a};
}

}  // namespace

Painter::Painter(SDL_Renderer* renderer) : renderer_(renderer), sprites_(renderer), text_(renderer) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // The drawer holds this painter's address, so the painter must stay in place as long as its
    // text can call it.
    text_.SetIconDrawer([this](const std::string& name, SDL_FRect where, float alpha) {
        // The icon's place comes in output pixels; it is turned back into reference units because
        // Sprite and Placeholder scale it again.
        Box box{(where.x - offsetX_) / scale_, (where.y - offsetY_) / scale_, where.w / scale_, where.h / scale_};
        if (!Sprite("art/icons/" + name, box, Color::White(), alpha)) Placeholder(box, name, {0.55f, 0.35f, 0.75f, 1}, alpha);
    });
}

void Painter::BeginFrame(int outputWidth, int outputHeight, Color clear) {
    width_ = outputWidth;
    height_ = outputHeight;
    // The smaller ratio keeps the whole frame visible. On 1920 x 1080 the scale is 0.5625, the
    // frame 607.5 pixels wide, and the left bar 656.
    scale_ = std::min(static_cast<float>(outputWidth) / Layout::kReferenceWidth,
                      static_cast<float>(outputHeight) / Layout::kReferenceHeight);
    // An output without a size would give 0, and the icon drawer and TextHeight divide by the
    // scale.
    if (scale_ <= 0) scale_ = 1;
    offsetX_ = std::floor((static_cast<float>(outputWidth) - Layout::kReferenceWidth * scale_) / 2);
    offsetY_ = std::floor((static_cast<float>(outputHeight) - Layout::kReferenceHeight * scale_) / 2);
    clips_.clear();
    // A clip left from the last frame would cut the fill below once the output has changed size.
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Bars where the aspect differs, then the frame's own colour; both are plain fills.
    bool bars = offsetX_ > 0 || offsetY_ > 0;
    SDL_SetRenderDrawColor(renderer_, bars ? 0 : Byte(clear.r), bars ? 0 : Byte(clear.g), bars ? 0 : Byte(clear.b), 255);
    SDL_RenderClear(renderer_);
    if (bars) Fill(Layout::kReferenceFrame, clear.WithAlpha(1));
    SDL_Rect frame{static_cast<int>(offsetX_), static_cast<int>(offsetY_),
                   static_cast<int>(std::lround(Layout::kReferenceWidth * scale_)),
                   static_cast<int>(std::lround(Layout::kReferenceHeight * scale_))};
    // The frame is the bottom of the clip stack, and PopClip leaves it there, so drawing under the
    // stack cannot spill into the bars.
    clips_.push_back(frame);
    SDL_RenderSetClipRect(renderer_, &clips_.back());
}

SDL_FRect Painter::ToOutput(const Box& box) const {
    return {offsetX_ + box.x * scale_, offsetY_ + box.y * scale_, box.w * scale_, box.h * scale_};
}

void Painter::Apply(Color color, float alpha) {
    SDL_SetRenderDrawColor(renderer_, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a * alpha));
}

void Painter::Fill(const Box& box, Color color, float radius, float alpha) {
    if (color.a * alpha <= 0 || box.w <= 0 || box.h <= 0) return;
    SDL_FRect rect = ToOutput(box);
    // Held to half of each side, so opposite corners cannot overlap, and to whole pixels, as the
    // corners are drawn in rows one pixel high.
    float r = std::floor(std::min({radius * scale_, rect.w / 2, rect.h / 2}));
    Apply(color, alpha);
    // An opaque fill is a plain copy of the colour, far cheaper than blending in software.
    bool opaque = color.a * alpha >= 1;
    if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    if (r < 1) {
        SDL_RenderFillRectF(renderer_, &rect);
    } else {
        // Rows that do not overlap, so a see-through colour is blended once everywhere: the
        // middle band, the bands between the corners, and the corners' quarter circles row by row.
        rects_.clear();
        rects_.push_back({rect.x, rect.y + r, rect.w, rect.h - 2 * r});
        for (int row = 0; row < static_cast<int>(r); ++row) {
            // The circle is measured at the middle of the row. With r 10, row 0 has dy 9.5 and an
            // inset of 7 after rounding, and row 9 has dy 0.5 and an inset of 0.
            float dy = r - (static_cast<float>(row) + 0.5f);
            float inset = r - std::sqrt(std::max(0.0f, r * r - dy * dy));
            inset = std::round(inset);
            rects_.push_back({rect.x + inset, rect.y + static_cast<float>(row), rect.w - 2 * inset, 1});
            rects_.push_back({rect.x + inset, rect.y + rect.h - 1 - static_cast<float>(row), rect.w - 2 * inset, 1});
        }
        SDL_RenderFillRectsF(renderer_, rects_.data(), static_cast<int>(rects_.size()));
    }
    // Left off, this would make later see-through fills overwrite what lies below them.
    if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void Painter::Outline(const Box& box, Color color, float radius, float thickness, float alpha) {
    // A filled shape with a darker, smaller one inside would hide the content; draw four bands.
    if (radius <= 0) {
        Fill({box.x, box.y, box.w, thickness}, color, 0, alpha);
        Fill({box.x, box.y + box.h - thickness, box.w, thickness}, color, 0, alpha);
        Fill({box.x, box.y, thickness, box.h}, color, 0, alpha);
        Fill({box.x + box.w - thickness, box.y, thickness, box.h}, color, 0, alpha);
        return;
    }
    // With rounded corners the bands stop a radius short of each end, since at full length they
    // would stick out past the curve. A box 200 wide with radius 24 gets a top band of 152.
    Fill({box.x + radius, box.y, box.w - 2 * radius, thickness}, color, 0, alpha);
    Fill({box.x + radius, box.y + box.h - thickness, box.w - 2 * radius, thickness}, color, 0, alpha);
    Fill({box.x, box.y + radius, thickness, box.h - 2 * radius}, color, 0, alpha);
    Fill({box.x + box.w - thickness, box.y + radius, thickness, box.h - 2 * radius}, color, 0, alpha);
}

// The clip is lifted so that the bars darken along with the frame, then the innermost one is put
// back.
void Painter::Dim(float amount) {
    if (amount <= 0) return;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, Byte(amount));
    SDL_RenderFillRect(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, clips_.empty() ? nullptr : &clips_.back());
}

// The result says whether there is a picture, not whether anything was drawn: one that is fully
// see-through or has no fill still gives true, so a caller does not put a placeholder in its
// stead.
bool Painter::Sprite(std::string_view path, const Box& box, Color tint, float alpha, float fill) {
    if (path.empty()) return false;
    const auto& sprite = sprites_.Get(path);
    if (!sprite.texture) return false;
    if (tint.a * alpha <= 0 || fill <= 0) return true;
    // SDL keeps the tint and alpha on the texture, so both are set for each draw or the last
    // user's would show.
    SDL_SetTextureColorMod(sprite.texture, Byte(tint.r), Byte(tint.g), Byte(tint.b));
    SDL_SetTextureAlphaMod(sprite.texture, Byte(tint.a * alpha));
    SDL_FRect where = ToOutput(box);
    SDL_Rect source{0, 0, sprite.width, sprite.height};
    // Source and target are cut by the same share, so the picture is uncovered from the left and
    // not squeezed. A fill of 0.25 on a sprite 200 wide copies 50 columns into a quarter of the
    // box.
    if (fill < 1) {
        source.w = std::max(1, static_cast<int>(std::lround(static_cast<float>(sprite.width) * fill)));
        where.w *= fill;
    }
    SDL_RenderCopyF(renderer_, sprite.texture, &source, &where);
    return true;
}

// The larger ratio leaves no gap, and the clip cuts what sticks out. A 100 x 200 picture in a 300
// x 300 box is drawn 300 x 600, losing 150 at the top and at the bottom.
bool Painter::SpriteCover(std::string_view path, const Box& box, Color tint, float alpha) {
    Vector2 size = SpriteSize(path);
    if (size.x <= 0 || size.y <= 0) return false;
    float scale = std::max(box.w / size.x, box.h / size.y);
    Box cover{box.x + (box.w - size.x * scale) / 2, box.y + (box.h - size.y * scale) / 2, size.x * scale, size.y * scale};
    PushClip(box);
    Sprite(path, cover, tint, alpha);
    PopClip();
    return true;
}

// Judged by the texture's format, not its pixels: a solid picture stored with an alpha channel
// counts as not opaque, and so does a missing one.
bool Painter::IsOpaqueSprite(std::string_view path) {
    if (path.empty()) return false;
    const auto& sprite = sprites_.Get(path);
    Uint32 format = 0;
    return sprite.texture && SDL_QueryTexture(sprite.texture, &format, nullptr, nullptr, nullptr) == 0 &&
           !SDL_ISPIXELFORMAT_ALPHA(format);
}

Vector2 Painter::SpriteSize(std::string_view path) {
    if (path.empty()) return {};
    const auto& sprite = sprites_.Get(path);
    if (!sprite.texture) return {};
    return {static_cast<float>(sprite.width), static_cast<float>(sprite.height)};
}

void Painter::Placeholder(const Box& box, std::string_view label, Color color, float alpha) {
    float radius = std::min({box.w, box.h, 240.0f}) * 0.12f;
    Fill(box, color, radius, alpha * 0.85f);
    Outline(box, Shade(color, 1.6f), radius, std::max(2.0f, std::min(box.w, box.h) * 0.015f), alpha);
    if (label.empty()) return;
    TextStyle style;
    // A 400 x 120 box gives 40, from its height. The lower bound of 14 can be too large for a tiny
    // box, which is why the label is clipped.
    style.fontSize = std::clamp(std::min(box.w / 8, box.h / 3), 14.0f, 56.0f);
    style.align = TextAlign::Center;
    style.valign = TextVAlign::Middle;
    Box inner{box.x + 8, box.y + 4, box.w - 16, box.h - 8};
    PushClip(box);
    Text(label, inner, style, alpha);
    PopClip();
}

TextBlock Painter::Block(const Box& box, const TextStyle& style, float alpha) const {
    TextBlock block;
    block.box = ToOutput(box);
    block.pixelSize = style.fontSize * scale_;
    block.sizeScale = scale_;
    block.color = style.color;
    block.bold = style.bold;
    block.align = style.align;
    block.valign = style.valign;
    block.alpha = alpha;
    block.reveal = style.reveal;
    return block;
}

void Painter::Text(std::string_view text, const Box& box, const TextStyle& style, float alpha) {
    text_.Draw(text, Block(box, style, alpha));
}

float Painter::TextHeight(std::string_view text, float width, const TextStyle& style) {
    // Measured in output pixels at the current scale, then divided back, so the answer is in
    // reference units like the width.
    return text_.Measure(text, Block({0, 0, width, 0}, style, 1)) / scale_;
}

void Painter::PushClip(const Box& box) {
    SDL_FRect rect = ToOutput(box);
    SDL_Rect clip{static_cast<int>(std::floor(rect.x)), static_cast<int>(std::floor(rect.y)),
                  static_cast<int>(std::ceil(rect.w)), static_cast<int>(std::ceil(rect.h))};
    if (!clips_.empty()) {
        SDL_Rect cut;
        // An empty clip would switch clipping off in SDL; a pixel off the output clips everything.
        if (!SDL_IntersectRect(&clip, &clips_.back(), &cut)) cut = {-2, -2, 1, 1};
        clip = cut;
    }
    // Pushed even when nothing is left visible, so each PushClip still has its own PopClip.
    clips_.push_back(clip);
    SDL_RenderSetClipRect(renderer_, &clips_.back());
}

void Painter::PopClip() {
    if (clips_.size() > 1) clips_.pop_back();
    SDL_RenderSetClipRect(renderer_, clips_.empty() ? nullptr : &clips_.back());
}

}  // namespace orvane
