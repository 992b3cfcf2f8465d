#pragma once
// A character on stage. Besides what every actor has: a display name that falls back to the id,
// and a layered look: named layers (parts of the sprite) each switched on or off.
#include <optional>
#include <string>
#include <vector>

#include "platform/vn/actors/Actor.h"

namespace orvane {

struct CharacterLayer {
    std::string name;
    bool enabled = true;
    bool operator==(const CharacterLayer&) const = default;
};

class CharacterActor : public Actor {
public:
    using Actor::Actor;

    // The set name, or the id when none is set.
    const std::string& DisplayName() const { return displayName_ ? *displayName_ : Id(); }
    bool HasDisplayName() const { return displayName_.has_value(); }
    void SetDisplayName(std::optional<std::string> name) { displayName_ = std::move(name); }

    const std::vector<CharacterLayer>& Layers() const { return layers_; }
    // Adds the layer at the end when the character has none of that name.
    void SetLayerEnabled(const std::string& name, bool enabled);
    // False for a layer the character does not have.
    bool IsLayerEnabled(const std::string& name) const;
    void ClearLayers() { layers_.clear(); }

    // Where the game moves the background while this character speaks (the game's own values,
    // 0 for the centre). In memory only: a loaded character is back at 0.
    int BackgroundPosition() const { return backgroundPosition_; }
    void SetBackgroundPosition(int position) { backgroundPosition_ = position; }

    nlohmann::json SaveState() const override;
    void LoadState(const nlohmann::json& state) override;

private:
    std::optional<std::string> displayName_;
    std::vector<CharacterLayer> layers_;
    int backgroundPosition_ = 0;
};

}  // namespace orvane
