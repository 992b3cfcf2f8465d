#pragma once
// SDL and its image and font libraries, started once for the process and shut down at exit.
// The video and audio subsystems are started by the window alone; drawing into a picture needs
// neither.
#include <memory>
#include <string>

struct SDL_Texture;
struct SDL_Surface;

namespace orvane {

class SdlLibraries {
public:
    // Starts what is not started yet; false (with the reason logged) when SDL cannot start.
    static bool Start();
};

struct SdlTextureDeleter {
    void operator()(SDL_Texture* texture) const;
};
struct SdlSurfaceDeleter {
    void operator()(SDL_Surface* surface) const;
};
using TexturePtr = std::unique_ptr<SDL_Texture, SdlTextureDeleter>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SdlSurfaceDeleter>;

}  // namespace orvane
