/*
 * Turns chapter states into names for display and into plain numbers for JSON; reading goes
 * through one range check, so a bad number never becomes a state.
 */
#include "story/ChapterStateEnum.h"

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace orvane {

std::string_view ToString(ChapterStateEnum state) {
    switch (state) {
        case ChapterStateEnum::Lock: return "Lock";
        case ChapterStateEnum::Unlock: return "Unlock";
        case ChapterStateEnum::Playing: return "Playing";
        case ChapterStateEnum::Completed: return "Completed";
    }
    return "Unknown";
}

std::optional<ChapterStateEnum> ChapterStateFromInt(int value) {
    // Relies on the enumerators running without gaps from Lock to Completed: -1 and 4 give
    // nothing, 2 gives Playing.
    if (value < static_cast<int>(ChapterStateEnum::Lock) || value > static_cast<int>(ChapterStateEnum::Completed)) {
        return std::nullopt;
    }
    return static_cast<ChapterStateEnum>(value);
}

void to_json(nlohmann::json& json, ChapterStateEnum state) { json = static_cast<int>(state); }

void from_json(const nlohmann::json& json, ChapterStateEnum& state) {
    // Strings and fractions are refused too: neither "2" nor 2.0 counts as an integer here.
    if (!json.is_number_integer()) throw std::invalid_argument("a chapter state is a number, not " + json.dump());
    auto parsed = ChapterStateFromInt(json.get<int>());
    if (!parsed) throw std::invalid_argument("no chapter state has the number " + json.dump());
    state = *parsed;
}

}  // namespace orvane
