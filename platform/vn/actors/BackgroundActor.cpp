/*
 * Adds the texture's pixel size to the base actor's state, extending the base JSON object when
 * saving and reading the same object when loading.
 */
#include "platform/vn/actors/BackgroundActor.h"

#include <algorithm>

#include "platform/vn/actors/JsonRead.h"

namespace orvane {

void BackgroundActor::SetTextureSize(int width, int height) {
    textureWidth_ = std::max(width, 0);
    textureHeight_ = std::max(height, 0);
}

nlohmann::json BackgroundActor::SaveState() const {
    nlohmann::json state = Actor::SaveState();
    state["textureWidth"] = textureWidth_;
    state["textureHeight"] = textureHeight_;
    return state;
}

void BackgroundActor::LoadState(const nlohmann::json& state) {
    Actor::LoadState(state);
    // Missing sizes load as 0, so the previous texture's size is not kept.
    SetTextureSize(JsonRead::Int(state, "textureWidth", 0), JsonRead::Int(state, "textureHeight", 0));
}

}  // namespace orvane
