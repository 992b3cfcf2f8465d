/*
 * Looks a sprite up by path and, the first time, loads its file into a texture for this renderer.
 * The result is kept either way, so a failed load is not repeated.
 */
#include "app/desktop/SpriteCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include "app/desktop/View.h"
#include "platform/engine/Log.h"

namespace orvane {

const SpriteCache::Sprite& SpriteCache::Get(std::string_view path) {
    std::string key(path);
    if (auto it = sprites_.find(key); it != sprites_.end()) return it->second.sprite;
    Entry entry;
    if (auto file = SpriteFile(path)) {
        SurfacePtr surface(IMG_Load(file->string().c_str()));
        if (surface) {
            entry.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
            // The sprite only borrows the texture; the entry beside it owns it.
            entry.sprite = {entry.texture.get(), surface->w, surface->h};
        }
        if (!entry.texture) Log::Warning("Sprite '" + key + "' could not be read: " + IMG_GetError());
    }
    return sprites_.emplace(key, std::move(entry)).first->second.sprite;
}

}  // namespace orvane
