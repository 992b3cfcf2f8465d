#pragma once
// The state of a chapter in the story's progression. Stored as its number.
#include <optional>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace orvane {

enum class ChapterStateEnum { Lock = 0, Unlock = 1, Playing = 2, Completed = 3 };

std::string_view ToString(ChapterStateEnum state);
// Nothing for a number that is no state.
std::optional<ChapterStateEnum> ChapterStateFromInt(int value);

void to_json(nlohmann::json& json, ChapterStateEnum state);
// Throws for anything but one of the four numbers.
void from_json(const nlohmann::json& json, ChapterStateEnum& state);

}  // namespace orvane
