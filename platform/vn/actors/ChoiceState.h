#pragma once
// One choice offered by a choice handler: what the button says, which button template shows it,
// where, and what runs when it is picked. The game's own fields (group, analytic id, paid, ad,
// cost, characteristic, ...) ride along in `extensions` and are saved with the choice.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/Vector2.h"

namespace orvane {

struct ChoiceState {
    static constexpr const char* kDefaultButtonPath = "UI/Buttons/Choice";

    std::string id;  // given by the handler when left empty
    std::string summary;
    std::string buttonPath = kDefaultButtonPath;
    std::optional<Vector2> buttonPosition;
    // Expression text run on pick (the `set` of the choice), empty for none.
    std::string onSelectScript;
    // Where play goes on pick; an empty script means the current one.
    std::string gotoScript;
    std::string gotoLabel;
    nlohmann::json extensions = nlohmann::json::object();

    nlohmann::json ToJson() const;
    static ChoiceState FromJson(const nlohmann::json& json);
};

}  // namespace orvane
