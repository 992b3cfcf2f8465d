/*
 * Extends the base actor with an optional display name and an ordered list of layers that is
 * searched by name. Saving and loading call the base class first, then handle the added fields in
 * the same JSON object.
 */
#include "platform/vn/actors/CharacterActor.h"

#include <algorithm>

#include "platform/vn/actors/JsonRead.h"

namespace orvane {

void CharacterActor::SetLayerEnabled(const std::string& name, bool enabled) {
    auto it = std::find_if(layers_.begin(), layers_.end(), [&](const CharacterLayer& l) { return l.name == name; });
    if (it == layers_.end()) {
        layers_.push_back({name, enabled});
    } else {
        it->enabled = enabled;
    }
}

bool CharacterActor::IsLayerEnabled(const std::string& name) const {
    auto it = std::find_if(layers_.begin(), layers_.end(), [&](const CharacterLayer& l) { return l.name == name; });
    return it != layers_.end() && it->enabled;
}

nlohmann::json CharacterActor::SaveState() const {
    nlohmann::json state = Actor::SaveState();
    // Null records that no name was set, so after a load DisplayName() still falls back to the id.
    state["displayName"] = displayName_ ? nlohmann::json(*displayName_) : nlohmann::json(nullptr);
    nlohmann::json layers = nlohmann::json::array();
    for (const auto& layer : layers_) layers.push_back({{"name", layer.name}, {"enabled", layer.enabled}});
    state["layers"] = std::move(layers);
    return state;
}

void CharacterActor::LoadState(const nlohmann::json& state) {
    Actor::LoadState(state);
    backgroundPosition_ = 0;
    auto name = state.find("displayName");
    displayName_.reset();
    if (name != state.end() && name->is_string()) displayName_ = name->get<std::string>();
    layers_.clear();
    if (auto* layers = JsonRead::Array(state, "layers")) {
        for (const auto& layer : *layers) {
            std::string layerName = JsonRead::String(layer, "name");
            // Going through SetLayerEnabled keeps names unique: if "hat" is saved twice, first on
            // and then off, one "hat" layer remains, switched off. Layers without a name are
            // skipped.
            if (!layerName.empty()) SetLayerEnabled(layerName, JsonRead::Bool(layer, "enabled", true));
        }
    }
}

}  // namespace orvane
