/*
 * Fills a stamp from its JSON. Price is required and an unknown ItemType throws, while a missing
 * Sprite reads as empty and a missing ItemType as Normal.
 */
#include "wardrobe/collections/CollectionItem.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace orvane {

void from_json(const nlohmann::json& json, CollectionItem& item) {
    item.Sprite = json.value("Sprite", std::string());
    auto type = ParseCollectionItemType(json.value("ItemType", std::string("Normal")));
    if (!type) throw std::invalid_argument("ItemType is neither Normal nor VIP");
    item.ItemType = *type;
    json.at("Price").get_to(item.Price);
}

}  // namespace orvane
