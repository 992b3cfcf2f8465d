#pragma once
// The content of one info window: a header, then either a picture or a body text, and whether
// the window's link buttons show. A JSON asset under "GenericWindows/<name>"; a locale may have
// its own variant beside it ("GenericWindows/<name>.en"):
//   {"Header": "...", "Text": "...", "Sprite": "Sprites/Map", "EnableButtonsLink": true}
// An empty or absent "Sprite" makes a text window.
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace orvane {

class GenericWindowInfo {
public:
    GenericWindowInfo() = default;
    GenericWindowInfo(std::string header, std::string text, std::string sprite, bool enableButtonsLink);

    const std::string& Header() const { return header_; }
    // Shown only when there is no sprite.
    const std::string& Text() const { return text_; }
    // The picture's sprite path; empty for a text window.
    const std::string& Sprite() const { return sprite_; }
    bool HasSprite() const { return !sprite_.empty(); }
    bool EnableButtonsLink() const { return enableButtonsLink_; }

    friend void to_json(nlohmann::json& json, const GenericWindowInfo& info);
    // Fields left out keep their defaults.
    friend void from_json(const nlohmann::json& json, GenericWindowInfo& info);

private:
    std::string header_;
    std::string text_;
    std::string sprite_;
    bool enableButtonsLink_ = false;
};

}  // namespace orvane
