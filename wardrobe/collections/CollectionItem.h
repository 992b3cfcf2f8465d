#pragma once
// A chapter's collection stamp: content "Collections/<id>.json", the id being the chapter id and
// the type name ("CH1Normal"): {"Sprite": "...", "ItemType": "Normal", "Price": {...}}. The
// asset's name is its id.
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/Price.h"
#include "wardrobe/collections/CollectionItemType.h"

namespace orvane {

struct CollectionItem {
    std::string Name;
    std::string Sprite;
    CollectionItemType ItemType = CollectionItemType::Normal;
    orvane::Price Price;
};

// Everything but the name, which comes from the path.
void from_json(const nlohmann::json& json, CollectionItem& item);

}  // namespace orvane
