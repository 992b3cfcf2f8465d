/*
 * Maps stamp types and states to names, and type names back to types. Stamp ids contain the type
 * names, so renaming one would miss stored entries.
 */
#include "wardrobe/collections/CollectionItemType.h"

namespace orvane {

std::string_view ToString(CollectionItemType type) { return type == CollectionItemType::VIP ? "VIP" : "Normal"; }

std::string_view ToString(CollectionItemState state) {
    switch (state) {
        case CollectionItemState::Lock: return "Lock";
        case CollectionItemState::WaitUnlock: return "WaitUnlock";
        case CollectionItemState::Unlock: return "Unlock";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "Lock";
}

std::optional<CollectionItemType> ParseCollectionItemType(std::string_view text) {
    if (text == "Normal") return CollectionItemType::Normal;
    if (text == "VIP") return CollectionItemType::VIP;
    return std::nullopt;
}

}  // namespace orvane
