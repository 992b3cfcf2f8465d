#pragma once
// Draws frames of the running game into a picture with SDL's software renderer: no display
// needed. The same FrameRenderer draws the window.
#include <filesystem>
#include <memory>
#include <string>

#include "app/desktop/FrameRenderer.h"
#include "app/desktop/SdlLibraries.h"

namespace orvane {

class PictureRenderer {
public:
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

    // Null (the reason logged) when SDL or the software renderer cannot start.
    static std::unique_ptr<PictureRenderer> Create(int width = kDefaultWidth, int height = kDefaultHeight);
    ~PictureRenderer();

    // Draws the game as it is now into the picture.
    void Draw();
    // Draws and writes a PNG; false with `error` set when the file cannot be written.
    bool DrawToPng(const std::filesystem::path& file, std::string& error);

    FrameRenderer& Frame() { return *frame_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // The pixel at (x, y) of the last drawing, as 0xRRGGBB.
    uint32_t PixelAt(int x, int y) const;

private:
    PictureRenderer(SurfacePtr surface, SDL_Renderer* renderer, int width, int height);

    SurfacePtr surface_;
    SDL_Renderer* renderer_;
    std::unique_ptr<FrameRenderer> frame_;
    int width_;
    int height_;
};

// Draws the current frame of the running game into a PNG at the default size.
bool RenderFrameToPng(const std::filesystem::path& file, std::string& error);

}  // namespace orvane
