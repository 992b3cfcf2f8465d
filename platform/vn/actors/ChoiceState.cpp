/*
 * Converts a choice to JSON and back under the same field names. Reading goes through JsonRead, so
 * a missing or mistyped field takes a default instead of failing the load.
 */
#include "platform/vn/actors/ChoiceState.h"

#include "platform/vn/actors/JsonRead.h"

namespace orvane {

nlohmann::json ChoiceState::ToJson() const {
    nlohmann::json json = {
        {"id", id},
        {"summary", summary},
        {"buttonPath", buttonPath},
        {"onSelectScript", onSelectScript},
        {"gotoScript", gotoScript},
        {"gotoLabel", gotoLabel},
        {"extensions", extensions},
    };
    // No position is written as null, which FromJson() reads back as no position because it
    // accepts only an object.
    json["buttonPosition"] = buttonPosition ? JsonRead::FromPosition(*buttonPosition) : nlohmann::json(nullptr);
    return json;
}

ChoiceState ChoiceState::FromJson(const nlohmann::json& json) {
    ChoiceState choice;
    choice.id = JsonRead::String(json, "id");
    choice.summary = JsonRead::String(json, "summary");
    // A stored empty path stays empty here; CreateButton() treats it as the default path.
    choice.buttonPath = JsonRead::String(json, "buttonPath", kDefaultButtonPath);
    if (JsonRead::Object(json, "buttonPosition")) {
        choice.buttonPosition = JsonRead::Position(json, "buttonPosition", {});
    }
    choice.onSelectScript = JsonRead::String(json, "onSelectScript");
    choice.gotoScript = JsonRead::String(json, "gotoScript");
    choice.gotoLabel = JsonRead::String(json, "gotoLabel");
    // Otherwise the extensions stay the empty object they start as.
    if (auto* extensions = JsonRead::Object(json, "extensions")) choice.extensions = *extensions;
    return choice;
}

}  // namespace orvane
