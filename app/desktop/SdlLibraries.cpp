/*
 * Brings up SDL, then fonts, then images, and registers their shutdown for process exit. Once a
 * start has succeeded, later calls return at once.
 */
#include "app/desktop/SdlLibraries.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdlib>

#include "platform/engine/Log.h"

namespace orvane {

bool SdlLibraries::Start() {
    static bool started = false;
    if (started) return true;
    if (SDL_Init(0) != 0) {
        Log::Error(std::string("SDL did not start: ") + SDL_GetError());
        // The flag is still false after a failure, so the next call tries again.
        return false;
    }
    if (TTF_Init() != 0) {
        Log::Error(std::string("The font library did not start: ") + TTF_GetError());
        return false;
    }
    IMG_Init(IMG_INIT_PNG);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // The image and font libraries close before SDL, on which they are built.
    std::atexit([] {
        IMG_Quit();
        TTF_Quit();
        SDL_Quit();
    });
    started = true;
    return true;
}

void SdlTextureDeleter::operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
void SdlSurfaceDeleter::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }

}  // namespace orvane
