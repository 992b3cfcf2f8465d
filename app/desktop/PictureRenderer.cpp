/*
 * Sets up a software renderer over a surface in memory, has a FrameRenderer draw frames into it,
 * and lets the result be saved as a PNG or read pixel by pixel. Create builds the chain of
 * surface, renderer and frame renderer, and the destructor takes it down in reverse. Draw must run
 * before PixelAt has a frame to read, while DrawToPng draws by itself.
 */
#include "app/desktop/PictureRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/engine/Log.h"

namespace orvane {

std::unique_ptr<PictureRenderer> PictureRenderer::Create(int width, int height) {
    if (!SdlLibraries::Start()) return nullptr;
    // PixelAt relies on this format: 32 bits a pixel, with alpha in the top byte.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) {
        Log::Error(std::string("No picture to draw on: ") + SDL_GetError());
        return nullptr;
    }
    // The renderer writes straight into the surface's memory, so the surface has to outlive it.
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface.get());
    if (!renderer) {
        Log::Error(std::string("The software renderer did not start: ") + SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<PictureRenderer>(new PictureRenderer(std::move(surface), renderer, width, height));
}

PictureRenderer::PictureRenderer(SurfacePtr surface, SDL_Renderer* renderer, int width, int height)
    : surface_(std::move(surface)), renderer_(renderer), frame_(std::make_unique<FrameRenderer>(renderer)), width_(width),
      height_(height) {}

PictureRenderer::~PictureRenderer() {
    frame_.reset();  // its textures belong to the renderer
    SDL_DestroyRenderer(renderer_);
}

void PictureRenderer::Draw() {
    frame_->Draw(width_, height_);
    SDL_RenderPresent(renderer_);
}

bool PictureRenderer::DrawToPng(const std::filesystem::path& file, std::string& error) {
    Draw();
    if (IMG_SavePNG(surface_.get(), file.string().c_str()) != 0) {
        error = "could not write " + file.string() + ": " + IMG_GetError();
        return false;
    }
    return true;
}

uint32_t PictureRenderer::PixelAt(int x, int y) const {
    // Outside the picture the answer is 0, the same as a black pixel.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    // Rows are stepped by pitch, in bytes, because a row may be longer than width times four.
    auto* row = static_cast<const uint8_t*>(surface_->pixels) + static_cast<ptrdiff_t>(y) * surface_->pitch;
    uint32_t pixel = reinterpret_cast<const uint32_t*>(row)[x];
    return pixel & 0xFFFFFF;
}

bool RenderFrameToPng(const std::filesystem::path& file, std::string& error) {
    auto picture = PictureRenderer::Create();
    if (!picture) {
        error = "the software renderer is not available";
        return false;
    }
    return picture->DrawToPng(file, error);
}

}  // namespace orvane
