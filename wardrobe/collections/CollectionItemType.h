#pragma once
// The two stamps of a chapter, and the state of one stamp. The type's name is part of the stamp's
// id: the chapter id followed by "Normal" or "VIP".
#include <optional>
#include <string_view>

namespace orvane {

enum class CollectionItemType : int { Normal = 0, VIP = 1 };
enum class CollectionItemState : int { Lock = 0, WaitUnlock = 1, Unlock = 2 };

std::string_view ToString(CollectionItemType type);
std::string_view ToString(CollectionItemState state);
std::optional<CollectionItemType> ParseCollectionItemType(std::string_view text);

}  // namespace orvane
