#pragma once
// A background. It also knows the pixel size of the texture it shows, which the game needs to
// pan a background wider than the screen.
#include "platform/vn/actors/Actor.h"

namespace orvane {

class BackgroundActor : public Actor {
public:
    using Actor::Actor;

    int TextureWidth() const { return textureWidth_; }
    int TextureHeight() const { return textureHeight_; }
    void SetTextureSize(int width, int height);

    nlohmann::json SaveState() const override;
    void LoadState(const nlohmann::json& state) override;

private:
    int textureWidth_ = 0;
    int textureHeight_ = 0;
};

}  // namespace orvane
