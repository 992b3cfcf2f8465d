/*
 * Fills a window's content from its constructor or from JSON, and writes it back under the same
 * four keys.
 */
#include "core/GenericWindowInfo.h"

#include <nlohmann/json.hpp>

namespace orvane {

GenericWindowInfo::GenericWindowInfo(std::string header, std::string text, std::string sprite, bool enableButtonsLink)
    : header_(std::move(header)), text_(std::move(text)), sprite_(std::move(sprite)), enableButtonsLink_(enableButtonsLink) {}

void to_json(nlohmann::json& json, const GenericWindowInfo& info) {
    json = {{"Header", info.header_},
            {"Text", info.text_},
            {"Sprite", info.sprite_},
            {"EnableButtonsLink", info.enableButtonsLink_}};
}

void from_json(const nlohmann::json& json, GenericWindowInfo& info) {
    // The current value is the fallback, so reading into a filled object changes just the fields
    // present. A field of the wrong type throws, and those read before it stay changed.
    info.header_ = json.value("Header", info.header_);
    info.text_ = json.value("Text", info.text_);
    info.sprite_ = json.value("Sprite", info.sprite_);
    info.enableButtonsLink_ = json.value("EnableButtonsLink", info.enableButtonsLink_);
}

}  // namespace orvane
