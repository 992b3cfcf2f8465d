#pragma once
// Sprites of the content by path, loaded once per renderer. A sprite that is not there is
// remembered as missing (and said once), so the placeholder is drawn without asking again.
#include <string>
#include <string_view>
#include <unordered_map>

#include "app/desktop/SdlLibraries.h"

struct SDL_Renderer;

namespace orvane {

class SpriteCache {
public:
    struct Sprite {
        SDL_Texture* texture = nullptr;  // null: missing
        int width = 0;
        int height = 0;
    };

    explicit SpriteCache(SDL_Renderer* renderer) : renderer_(renderer) {}

    const Sprite& Get(std::string_view path);

private:
    struct Entry {
        TexturePtr texture;
        Sprite sprite;
    };
    SDL_Renderer* renderer_;
    std::unordered_map<std::string, Entry> sprites_;
};

}  // namespace orvane
